#pragma once

// What an ad manager applies to its banner or MREC placement.
enum class BannerFunctionToExecute {
    Show = 0,
    Hide = 1,
    Destroy = 2,
};
