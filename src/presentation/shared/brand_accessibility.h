#pragma once

namespace orvella {

// Teaches Qt's accessibility layer about the brand drawings: the logo is an
// image with its label, the decorative signature is hidden. Idempotent; each
// drawing calls it when it is created.
void installBrandAccessibility();

}  // namespace orvella
