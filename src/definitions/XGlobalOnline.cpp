// The global controller's back-end entries; the work is the online library's (OnlineServices).
#include "definitions/OnlineServices.h"
#include "definitions/XGlobal.h"

void OnlineServices::ClearAll() {
    loginQuelmCloud = {};
    setMySelfLanguageCode = {};
}

void XGlobal::LoginQuelmCloud() {
    if (OnlineServices::loginQuelmCloud) OnlineServices::loginQuelmCloud(*this);
}

void XGlobal::SetMySelfLanguageCode() {
    if (OnlineServices::setMySelfLanguageCode) OnlineServices::setMySelfLanguageCode(*this);
}
