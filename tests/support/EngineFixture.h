// A headless engine for one test: fresh director state, recorded sound and log.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/platform/headless/HeadlessHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::HeadlessHost::Options options;
        options.assetPaths = {STORK_TESTDATA_DIR, STORK_TEST_ASSETS};
        host = std::make_unique<engine::HeadlessHost>(options);
    }
    void TearDown() override { host.reset(); }

    // A running scene with one layer, entered after one frame.
    engine::Layer* runLayer() {
        auto* scene = engine::Scene::create();
        auto* layer = engine::Layer::create();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        host->frame();
        return layer;
    }

    std::unique_ptr<engine::HeadlessHost> host;
};
