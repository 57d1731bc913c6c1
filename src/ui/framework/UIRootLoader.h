// Makes the scene's UI root (canvas, screen and popup anchors, message center, screen
// controller, slide-in banners) from its template when the scene starts, so every scene that
// shows screens shares one template.
#pragma once

#include "engine/GameObject.h"
#include "engine/Reflect.h"

class UIRootLoader : public engine::Component {
public:
    void Awake() override;
    static void Reflect(engine::FieldList<UIRootLoader>& f);

    engine::TemplateRef rootTemplate{"UIPrefab/UIRoot"};
};
