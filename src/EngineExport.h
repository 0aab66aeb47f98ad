#pragma once
#include <QtGlobal>

#if defined(QUORENGINE_BUILDING)
#define QUORENGINE_API Q_DECL_EXPORT
#else
#define QUORENGINE_API Q_DECL_IMPORT
#endif
