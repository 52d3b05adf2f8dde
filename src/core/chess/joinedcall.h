#pragma once

// Marks a function that every recorded move calls to be joined into its
// callers: its call would cost as much as a good part of the work it does.
#if defined(__GNUC__)
#define TARVOLEN_JOINED inline __attribute__((always_inline))
#else
#define TARVOLEN_JOINED inline
#endif
