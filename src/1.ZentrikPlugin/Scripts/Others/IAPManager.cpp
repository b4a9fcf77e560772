#include "1.ZentrikPlugin/Scripts/Others/IAPManager.h"

// The flag is the whole of this class; the source file keeps the one-class-per-pair layout.
