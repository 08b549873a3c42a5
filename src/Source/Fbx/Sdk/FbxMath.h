#pragma once

// Vectors and the affine matrix of the FBX layer.
//
// FbxAMatrix keeps its 16 values as four rows of four, Get(r, c) = row r,
// column c. Each stored row is one axis of the transform (rows 0 to 2 the
// transformed X, Y and Z axes, row 3 the translation), so products follow the
// algebra of column vectors: (A * B).MultT(p) == A.MultT(B.MultT(p)), and a
// global transform is parent * local. Rotations are Euler angles in degrees,
// applied X first, then Y, then Z (rotation order XYZ).

class FbxVector2 {
public:
    FbxVector2() = default;
    FbxVector2(double x, double y) : mData{x, y} {}
    double& operator[](int i) { return mData[i]; }
    double operator[](int i) const { return mData[i]; }
    friend bool operator==(const FbxVector2& a, const FbxVector2& b)
    {
        return a.mData[0] == b.mData[0] && a.mData[1] == b.mData[1];
    }

    double mData[2] = {0.0, 0.0};
};

class FbxDouble3 {
public:
    FbxDouble3() = default;
    FbxDouble3(double x, double y, double z) : mData{x, y, z} {}
    double& operator[](int i) { return mData[i]; }
    double operator[](int i) const { return mData[i]; }
    friend bool operator==(const FbxDouble3& a, const FbxDouble3& b)
    {
        return a.mData[0] == b.mData[0] && a.mData[1] == b.mData[1] && a.mData[2] == b.mData[2];
    }

    double mData[3] = {0.0, 0.0, 0.0};
};

class FbxVector4 {
public:
    FbxVector4() = default;
    FbxVector4(double x, double y, double z, double w = 1.0) : mData{x, y, z, w} {}
    FbxVector4(const FbxDouble3& v) : mData{v[0], v[1], v[2], 1.0} {}

    double& operator[](int i) { return mData[i]; }
    double operator[](int i) const { return mData[i]; }
    void Set(double x, double y, double z, double w = 1.0)
    {
        mData[0] = x;
        mData[1] = y;
        mData[2] = z;
        mData[3] = w;
    }
    FbxDouble3 ToDouble3() const { return {mData[0], mData[1], mData[2]}; }

    // Over x, y and z only; w keeps the left operand's value.
    FbxVector4 operator+(const FbxVector4& o) const;
    FbxVector4 operator-(const FbxVector4& o) const;
    FbxVector4 operator*(double f) const;
    double DotProduct(const FbxVector4& o) const;
    FbxVector4 CrossProduct(const FbxVector4& o) const;
    double Length() const;
    // Unit length (x, y, z); a zero vector stays zero. Returns the old length.
    double Normalize();
    friend bool operator==(const FbxVector4& a, const FbxVector4& b);

    double mData[4] = {0.0, 0.0, 0.0, 1.0};
};

class FbxAMatrix {
public:
    FbxAMatrix(); // identity
    // T * R * S with R from Euler angles in degrees (XYZ).
    FbxAMatrix(const FbxVector4& t, const FbxVector4& r, const FbxVector4& s);

    double Get(int row, int column) const { return mData[row][column]; }
    void Set(int row, int column, double value) { mData[row][column] = value; }
    FbxVector4 GetRow(int row) const;
    void SetRow(int row, const FbxVector4& v);
    double* operator[](int row) { return mData[row]; }
    const double* operator[](int row) const { return mData[row]; }

    void SetIdentity();
    bool IsIdentity(double tolerance = 1e-12) const;
    void SetTRS(const FbxVector4& t, const FbxVector4& r, const FbxVector4& s);
    void SetT(const FbxVector4& t);
    void SetR(const FbxVector4& r); // keeps the translation, drops scaling
    void SetS(const FbxVector4& s); // keeps the translation, drops rotation
    FbxVector4 GetT() const;
    // Euler angles in degrees (XYZ) of the rotation part, scaling divided out.
    FbxVector4 GetR() const;
    // Lengths of the three axes; the x scale is negative for a mirroring matrix.
    FbxVector4 GetS() const;

    FbxAMatrix Inverse() const; // a singular matrix gives the identity
    FbxAMatrix Transpose() const;
    double Determinant() const; // of the 3x3 part
    FbxVector4 MultT(const FbxVector4& point) const; // point: w is taken as 1
    FbxVector4 MultR(const FbxVector4& direction) const; // rotation only, no scaling or translation
    FbxVector4 MultS(const FbxVector4& direction) const; // rotation and scaling, no translation

    FbxAMatrix operator*(const FbxAMatrix& other) const;
    FbxAMatrix& operator*=(const FbxAMatrix& other) { return *this = *this * other; }
    friend bool operator==(const FbxAMatrix& a, const FbxAMatrix& b);
    friend bool operator!=(const FbxAMatrix& a, const FbxAMatrix& b) { return !(a == b); }

    double mData[4][4];
};

// Largest difference of two matrices' elements (tests and conversions).
double FbxMatrixDistance(const FbxAMatrix& a, const FbxAMatrix& b);
