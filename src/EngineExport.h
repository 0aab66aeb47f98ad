#pragma once
#include <QtGlobal>

// Inside the calculation library the engine's declarations are only read:
// nothing of them is exported or imported there.
#if defined(CORVALIS_BUILDING)
#define QUORENGINE_API
#elif defined(QUORENGINE_BUILDING)
#define QUORENGINE_API Q_DECL_EXPORT
#else
#define QUORENGINE_API Q_DECL_IMPORT
#endif
