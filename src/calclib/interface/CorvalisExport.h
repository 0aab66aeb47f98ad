#pragma once
#include <QtGlobal>

// Only the library's exported functions carry this mark; everything else in
// the library is hidden.
#if defined(CORVALIS_BUILDING)
#define CORVALIS_API extern "C" Q_DECL_EXPORT
#else
#define CORVALIS_API extern "C" Q_DECL_IMPORT
#endif
