/*
 * Exports the marked symbols while QUORGUI_BUILDING is defined, and imports them otherwise.
 */
#pragma once
#include <QtGlobal>

#if defined(QUORGUI_BUILDING)
#define QUORGUI_API Q_DECL_EXPORT
#else
#define QUORGUI_API Q_DECL_IMPORT
#endif
