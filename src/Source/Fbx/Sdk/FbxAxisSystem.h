#pragma once

class FbxScene;
class FbxAMatrix;

// The axes of a scene: which axis is up, which one faces the viewer (by
// parity) and the handedness.
class FbxAxisSystem {
public:
    // A signed axis is a negated enumerator (-eParityOdd), so the axis
    // enumerations take every int value.
    enum EUpVector : int { eXAxis = 1, eYAxis = 2, eZAxis = 3 };
    enum EFrontVector : int { eParityEven = 1, eParityOdd = 2 };
    enum ECoordSystem : int { eRightHanded = 0, eLeftHanded = 1 };
    enum EPreDefinedAxisSystem : int {
        eMayaZUp = 0,
        eMayaYUp = 1,
        eMax = 2,
        eMotionBuilder = 3,
        eOpenGL = 4,
        eDirectX = 5,
        eLightwave = 6
    };

    FbxAxisSystem(); // Y up, right-handed (the OpenGL system)
    FbxAxisSystem(EPreDefinedAxisSystem system);
    // up and front may be negated (EUpVector(-eYAxis)): the axis points the other way.
    FbxAxisSystem(EUpVector up, EFrontVector front, ECoordSystem coordSystem);

    EUpVector GetUpVector(int& sign) const;
    EFrontVector GetFrontVector(int& sign) const;
    ECoordSystem GetCoorSystem() const { return coordSystem; }

    // The matrix that takes coordinates of this system to the one of the
    // reference system (a signed permutation; mirroring when the handedness
    // differs).
    void GetMatrix(FbxAMatrix& matrix) const;

    // Brings the scene into this axis system: the change of axes is put in
    // front of the transforms of the root node's children (their pre-rotation
    // and translation), so global transforms change by it while meshes,
    // skins and curves stay as they are. A change of handedness is not
    // converted (it cannot be expressed by a rotation); the scene then only
    // takes this system's name in its settings.
    void ConvertScene(FbxScene* scene) const;

    friend bool operator==(const FbxAxisSystem& a, const FbxAxisSystem& b)
    {
        return a.up == b.up && a.front == b.front && a.coordSystem == b.coordSystem;
    }
    friend bool operator!=(const FbxAxisSystem& a, const FbxAxisSystem& b) { return !(a == b); }

    static const FbxAxisSystem MayaZUp, MayaYUp, Max, Motionbuilder, OpenGL, DirectX, Lightwave;

private:
    EUpVector up = eYAxis;
    int upSign = 1;
    EFrontVector front = eParityOdd;
    int frontSign = 1;
    ECoordSystem coordSystem = eRightHanded;
};
