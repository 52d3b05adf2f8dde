#pragma once

#include <QStringList>

namespace tarvolen {

// "tarvolen --print-pdf OUT.pdf FILE [--game N]": prints game N (counted
// from 0, default 0) of a PGN file to a PDF file exactly as the print
// command lays it out, without opening a window.
bool IsPrintPdfCommand(const QStringList& arguments);
// Returns the exit status: 0 when the PDF was written, 1 when it was not
// (with a message on standard error), 2 for a wrong command line.
int RunPrintPdf(const QStringList& arguments);

}  // namespace tarvolen
