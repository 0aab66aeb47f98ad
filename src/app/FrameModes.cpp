/*
 * Defines the interface's virtual destructor out of line, in one translation unit.
 */
#include "app/FrameModes.h"

IFrameModes::~IFrameModes() = default;
