#include "native/NativeServices.h"

#include "native/NativeMessages.h"
#include "native/OzmiCloud.h"
#include "native/OzmiCloudNew.h"
#include "native/OzmiTrackEvent.h"
#include "native/QuelmCloud.h"
#include "native/SorvoSdk.h"
#include "native/SorvoSdkListener.h"

namespace native {

void ResetNativeServices() {
    SorvoSdk::ResetInstance();
    OzmiCloud::ResetInstance();
    OzmiCloudNew::ResetInstance();
    OzmiTrackEvent::ResetInstance();
    QuelmCloud::ResetInstance();
    // Subscribers of a previous world are gone; their handlers must not be called.
    SorvoSdkListener::ClearEvents();
    NativeMessages::Clear();
}

void StartNativeServices() {
    ResetNativeServices();
    SorvoSdk::Instance().Init();
}

}  // namespace native
