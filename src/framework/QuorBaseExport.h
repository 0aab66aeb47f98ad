/*
 * Marks symbols for export while the library builds, import elsewhere.
 */
#pragma once
#include <QtGlobal>

#if defined(QUORBASE_BUILDING)
#define QUORBASE_API Q_DECL_EXPORT
#else
#define QUORBASE_API Q_DECL_IMPORT
#endif
