// The module of the tool's further windows (see featurewindows.h): its one export.

#include "ui/app/featurewindowset.h"

extern "C" Q_DECL_EXPORT klanglupe::FeatureWindows* klanglupe_feature_windows() {
    return &klanglupe::linkedFeatureWindows();
}
