/*
 * Gives tests an FBX manager and scene, in whose node tree AddNode places nodes, and a vector
 * comparison with a tolerance.
 */
#pragma once

#include <gtest/gtest.h>

#include "Source/Fbx/Sdk/FbxSdk.h"

// A manager with one empty scene, destroyed after the test.
class FbxSdkScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager = FbxManager::Create();
        scene = FbxScene::Create(manager, "scene");
    }
    // The scene and its nodes were created on this manager and are destroyed with it.
    void TearDown() override { manager->Destroy(); }

    FbxNode* AddNode(const char* name, FbxNode* parent = nullptr)
    {
        FbxNode* node = FbxNode::Create(scene, name);
        (parent ? parent : scene->GetRootNode())->AddChild(node);
        return node;
    }

    FbxManager* manager = nullptr;
    FbxScene* scene = nullptr;
};

inline void ExpectNear(const FbxVector4& actual, const FbxVector4& expected, double tolerance = 1e-9)
{
    // Compares x, y and z; the fourth component is ignored.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}
