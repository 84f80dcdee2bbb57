#pragma once

namespace Tolvo {
// Registers the template library's behaviours and records, which both games share
// (idempotent).
void registerTemplateTypes();
// Returns every shared static of the template library to its process-start value.
void resetTemplateStatics();
}  // namespace Tolvo
