#pragma once

namespace orvella {

// Registers the compiled-in resource with the fonts and icons (":/fonts/…",
// ":/icons/…"). The theme library is static, so nothing registers it before
// the first use; every reader of the resource calls this first. Idempotent.
void registerStudioAssets();

}  // namespace orvella
