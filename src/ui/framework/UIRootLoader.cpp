/*
 * Instantiates the configured root template without a parent on waking and names it "UIRoot", or
 * logs the template's path when nothing was made.
 */
#include "ui/framework/UIRootLoader.h"

#include "core/GlobalInit.h"

void UIRootLoader::Reflect(engine::FieldList<UIRootLoader>& f) {
    f("rootTemplate", &UIRootLoader::rootTemplate);
}

void UIRootLoader::Awake() {
    engine::GameObject* root = rootTemplate.Instantiate(nullptr);
    if (root == nullptr) {
        GlobalInit::LogError("UIRootLoader: no UI root template at " + rootTemplate.path);
        return;
    }
    root->SetName("UIRoot");
}
