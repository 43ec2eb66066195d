#include "core/double_word_rounding.h"

namespace velunor::exact {

std::optional<ExactResult> roundDoubleWord(DoubleWord y, double error, DecimalHalf* half) {
  return roundDoubleWordWith<kFusedAlways>(y, error, half);
}

}  // namespace velunor::exact
