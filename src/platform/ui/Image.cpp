#include "platform/ui/Image.h"

#include <algorithm>

namespace rt {

// Callers compute fills as ratios such as (cooldown - counter) / cooldown, which are NaN
// when the denominator is 0; the comparison is written so NaN lands on 0.
void Image::SetFillAmount(float amount) { fillAmount_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f; }

}  // namespace rt
