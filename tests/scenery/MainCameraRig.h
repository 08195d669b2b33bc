#pragma once

#include "core/GameSetting.h"
#include "host/render/Camera.h"
#include "host/object/World.h"
#include "scenery/GameCamera.h"

// The "Main Camera" that world tests put in their scene: a host camera with the game's
// camera on it, reading `setting`. Call it inside World::LoadScene.
inline GameCamera& AddMainCamera(host::World& w, GameSetting& setting, host::Vector3 position = {}) {
    host::GameObject& camObj = w.CreateGameObject("Main Camera");
    camObj.transform().SetPosition(position);
    auto& cam = camObj.AddComponent<host::Camera>();
    auto& gc = camObj.AddComponent<GameCamera>();
    gc.gameSetting = &setting;
    gc.m_camera = &cam;
    return gc;
}
