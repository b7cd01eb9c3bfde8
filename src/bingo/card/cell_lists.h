#pragma once

#include <vector>

#include "engine/base/ref.h"

class BingoGirdNode;
class BingoPanelCtrl;

using Card = Ref<BingoPanelCtrl>;
using Cell = Ref<BingoGirdNode>;
using Cells = std::vector<Cell>;
/// Completed patterns, each as its cells.
using Patterns = std::vector<Cells>;
