// The engine layer numbers of the game's named layers, resolved once, for collision and camera
// masks. A name the project's layer table lacks is logged and gives -1.
#pragma once

#include <memory>
#include <string_view>

class Layers {
public:
    // Resolves every layer anew and makes the result the instance (the start-up sequence does).
    static void Init();
    // The instance; resolved on first access when Init has not run yet.
    static Layers& Instance();
    // The layer number of the name; -1 (logged) when the project has no such layer.
    static int FindLayer(std::string_view name);

    int Default = -1;
    int HitBounceOnly = -1;
    int KeepOnHelmet = -1;
    int _3DGUI = -1;
    int CELEBRATION = -1;
    int _2DGUI = -1;
    int Character = -1;
    int LoadScreenLayer = -1;
    int UI = -1;
    int PopupUI = -1;

private:
    Layers();
    static std::unique_ptr<Layers> _instance;
};
