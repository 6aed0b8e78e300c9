/*
 * Builds the minterpolate options by putting the frame rate first and appending the motion search
 * settings of the chosen quality.
 */
#include "domain/rendering/interpolation_quality.h"

namespace orvella {

std::string minterpolateOptions(InterpolationQuality quality, int frameRate) {
    std::string options = "fps=" + std::to_string(frameRate);
    switch (quality) {
        case InterpolationQuality::fast:
            return options +
                   ":mi_mode=mci:mc_mode=obmc:me_mode=bidir:me=hexbs:search_param=16:scd=fdiff";
        case InterpolationQuality::balanced:
            return options + ":mi_mode=mci:mc_mode=obmc:me_mode=bidir:search_param=24:scd=fdiff";
        case InterpolationQuality::quality:
            return options + ":mi_mode=mci:mc_mode=aobmc:me_mode=bidir:vsbmc=1";
    }
    // Reached only for a value outside the three enumerators; the result then holds just the frame
    // rate.
    return options;
}

}  // namespace orvella
