#include "systems/QuorPipingView.h"

CQuorPipingView::~CQuorPipingView() = default;
