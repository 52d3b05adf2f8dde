#!/usr/bin/python3
"""Builds the "Tarvolen Diagram" TrueType font.

Every character of the default diagram mapping draws one cell of a board
diagram: empty light and (hatched) dark squares, each piece on a light and on
a dark square, the frame edges with the file letters and rank digits, and the
four corners. All cells are one em wide and one em high (ascent 800, descent
200, no line gap), so the ten diagram lines stack into a closed board.

The piece outlines are FreeSerif's chess symbols and the coordinates come
from DejaVu Sans; both fonts are free (GNU GPL with the font exception, and
the Bitstream Vera licence), and so is the result.

Usage: make-diagram-font.py OUT.ttf [FREESERIF.ttf [DEJAVUSANS.ttf]]
"""

import sys

import fontforge
import psMat

EM = 1000
ASCENT = 800
DESCENT = 200
BOTTOM = -DESCENT
TOP = ASCENT
FRAME = 60          # thickness of the frame
HATCH_STEP = 125    # distance between hatch lines, measured along x
HATCH_WIDTH = 45    # width of a hatch line, measured along x
PIECE_SCALE = 0.92  # share of the cell a piece takes
SILHOUETTE_GROW = 1.08  # the hatch stops a little outside a piece
COORDINATE_SIZE = 620   # em size of the file letters and rank digits

# Character of each piece, light square first, then dark square.
PIECES = [
    # (symbol, light-square char, dark-square char)
    (0x2659, "P", "W"), (0x265F, "p", "w"),
    (0x2658, "N", "S"), (0x265E, "n", "s"),
    (0x2657, "B", "L"), (0x265D, "b", "l"),
    (0x2656, "R", "T"), (0x265C, "r", "t"),
    (0x2655, "Q", "D"), (0x265B, "q", "d"),
    (0x2654, "K", "G"), (0x265A, "k", "g"),
]
BOTTOM_EDGE = ["!", '"', "#", "$", "%", "&", "'", "("]
LEFT_EDGE = ["1", "2", "3", "4", "5", "6", "7", "8"]


def rect(x0, y0, x1, y1):
    contour = fontforge.contour()
    # Clockwise, as TrueType wants outer contours.
    contour.moveTo(x0, y0)
    contour.lineTo(x0, y1)
    contour.lineTo(x1, y1)
    contour.lineTo(x1, y0)
    contour.closed = True
    return contour


def layer_of(*contours):
    layer = fontforge.layer()
    for contour in contours:
        layer += contour
    return layer


def polygon(points):
    contour = fontforge.contour()
    contour.moveTo(*points[0])
    for point in points[1:]:
        contour.lineTo(*point)
    contour.closed = True
    if not contour.isClockwise():
        contour.reverseDirection()
    return contour


def clip(points, inside, intersect):
    """One Sutherland-Hodgman step: keeps the part of a polygon inside a half plane."""
    result = []
    for i, current in enumerate(points):
        previous = points[i - 1]
        if inside(current):
            if not inside(previous):
                result.append(intersect(previous, current))
            result.append(current)
        elif inside(previous):
            result.append(intersect(previous, current))
    return result


def clip_to_cell(points):
    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)

    points = clip(points, lambda p: p[0] >= 0, at_x(0))
    points = clip(points, lambda p: p[0] <= EM, at_x(EM)) if points else points
    points = clip(points, lambda p: p[1] >= BOTTOM, at_y(BOTTOM)) if points else points
    points = clip(points, lambda p: p[1] <= TOP, at_y(TOP)) if points else points
    return points


def hatch_layer():
    """Diagonal lines from lower left to upper right across the cell."""
    layer = fontforge.layer()
    height = TOP - BOTTOM
    start = -height
    while start < EM:
        # A band between the lines x - (y - BOTTOM) = start and start + width.
        band = [
            (start, BOTTOM),
            (start + HATCH_WIDTH, BOTTOM),
            (start + HATCH_WIDTH + height, TOP),
            (start + height, TOP),
        ]
        clipped = clip_to_cell(band)
        if len(clipped) >= 3:
            layer += polygon(clipped)
        start += HATCH_STEP
    return layer


def outer_contours(layer):
    """The filled outline of a glyph without its holes and inner details."""
    silhouette = fontforge.layer()
    for contour in layer:
        if contour.isClockwise():
            silhouette += contour.dup()
    return silhouette


def cubic(layer):
    """A copy in cubic curves, so it combines with the layers drawn here."""
    copy = layer.dup()
    copy.is_quadratic = False
    return copy


def placed_piece(source, code):
    """The piece glyph scaled and centred in the cell."""
    layer = cubic(source[code].foreground)
    x0, y0, x1, y1 = layer.boundingBox()
    scale = PIECE_SCALE * min(EM / (x1 - x0), (TOP - BOTTOM) / (y1 - y0))
    layer.transform(psMat.translate(-(x0 + x1) / 2, -(y0 + y1) / 2))
    layer.transform(psMat.scale(scale))
    layer.transform(psMat.translate(EM / 2, (TOP + BOTTOM) / 2))
    return layer


def coordinate(source, char, cx, baseline):
    """A letter or digit at a fixed size, centred on cx and set on the baseline."""
    layer = cubic(source[ord(char)].foreground)
    layer.transform(psMat.scale(COORDINATE_SIZE / source.em))
    x0, _, x1, _ = layer.boundingBox()
    layer.transform(psMat.translate(cx - (x0 + x1) / 2, baseline))
    return layer


def add_glyph(font, char, layer):
    glyph = font.createChar(ord(char))
    glyph.foreground = layer
    glyph.width = EM
    if not layer.isEmpty():
        glyph.round()
        glyph.correctDirection()
    return glyph


def dark_square_with(piece):
    silhouette = outer_contours(piece)
    x0, y0, x1, y1 = silhouette.boundingBox()
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    silhouette.transform(psMat.translate(-cx, -cy))
    silhouette.transform(psMat.scale(SILHOUETTE_GROW))
    silhouette.transform(psMat.translate(cx, cy))
    silhouette.round()
    hatch = hatch_layer()
    hatch.round()
    # fontforge's layer.exclude leaves the argument's area minus the
    # layer's own, so this is the hatch without the silhouette.
    layer = silhouette
    layer.exclude(hatch)
    layer += piece
    return layer


def build(out_path, serif_path, sans_path):
    serif = fontforge.open(serif_path)
    sans = fontforge.open(sans_path)

    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    font.em = EM
    font.ascent = ASCENT
    font.descent = DESCENT
    font.familyname = "Tarvolen Diagram"
    font.fontname = "TarvolenDiagram"
    font.fullname = "Tarvolen Diagram"
    font.weight = "Regular"
    font.version = "1.0"
    font.copyright = ("Chess symbols from GNU FreeSerif, coordinates from DejaVu Sans. "
                      "Free software under the GNU GPL version 3 or later with the font exception.")
    for name in ("os2_winascent", "os2_typoascent", "hhea_ascent"):
        setattr(font, name, ASCENT)
    for name in ("os2_windescent", "hhea_descent"):
        setattr(font, name, DESCENT if name == "os2_windescent" else -DESCENT)
    font.os2_typodescent = -DESCENT
    font.os2_typolinegap = 0
    font.hhea_linegap = 0
    for name in ("os2_winascent_add", "os2_windescent_add", "os2_typoascent_add",
                 "os2_typodescent_add", "hhea_ascent_add", "hhea_descent_add"):
        setattr(font, name, False)

    font.createChar(-1, ".notdef").width = EM
    add_glyph(font, " ", fontforge.layer())
    add_glyph(font, "*", fontforge.layer())
    add_glyph(font, "+", hatch_layer())

    for code, light, dark in PIECES:
        piece = placed_piece(serif, code)
        add_glyph(font, light, piece.dup())
        add_glyph(font, dark, dark_square_with(piece))

    # The frame runs along the inner side of the edge cells.
    add_glyph(font, "-", layer_of(rect(0, BOTTOM, EM, BOTTOM + FRAME)))
    add_glyph(font, "|", layer_of(rect(0, BOTTOM, FRAME, TOP)))
    add_glyph(font, ",", layer_of(rect(EM - FRAME, BOTTOM, EM, BOTTOM + FRAME)))
    add_glyph(font, ".", layer_of(rect(0, BOTTOM, FRAME, BOTTOM + FRAME)))
    add_glyph(font, "{", layer_of(rect(EM - FRAME, TOP - FRAME, EM, TOP)))
    add_glyph(font, "}", layer_of(rect(0, TOP - FRAME, FRAME, TOP)))
    for file_index, char in enumerate(BOTTOM_EDGE):
        layer = layer_of(rect(0, TOP - FRAME, EM, TOP))
        layer += coordinate(sans, "abcdefgh"[file_index], EM / 2, 200)
        add_glyph(font, char, layer)
    for rank_index, char in enumerate(LEFT_EDGE):
        layer = layer_of(rect(EM - FRAME, BOTTOM, EM, TOP))
        layer += coordinate(sans, char, (EM - FRAME) / 2, 80)
        add_glyph(font, char, layer)

    font.generate(out_path)


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    serif = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/fonts/truetype/freefont/FreeSerif.ttf"
    sans = sys.argv[3] if len(sys.argv) > 3 else "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    build(sys.argv[1], serif, sans)
    return 0


if __name__ == "__main__":
    sys.exit(main())
