#pragma once

// A pattern's dynamics properties in the older documents' streams. Up to
// version 49 a text line "DynamicsProperties:" (from 36 with the fabric type
// first, from 44 with the quoted fabric name before it); up to 199 a binary
// record that also carries the fabric's physical values (the weft bending
// stiffness from 68, friction from 66, buckling stiffness from 67, freeze
// from 71, pressure from 73); from 200 only the pattern's own values
// (pressure from 207).

#include <cstdint>
#include <string>

#include <QByteArray>

namespace QuilvanixTest {

struct DynamicsFields {
    std::string name = "Cotton Twill";
    int32_t type = 2;
    float density = 0.0003f;
    float suk = 10.0f;
    float svk = 20.0f;
    float hk = 30.0f;
    float buk = 400.0f;
    float bvk = 450.0f;
    float ids = 0.01f;
    float lu = 0.98f;
    float lv = 0.97f;
    float bucklingRatio = 0.6f;
    int32_t layer = 3;
    bool active = false;
    float thickness = 3.0f;
    float friction = 0.25f;
    float bucklingStiffness = 0.45f;
    bool freeze = true;
    float pressure = 7.0f;
};

QByteArray DynamicsStream(int version, const DynamicsFields& fields = DynamicsFields());

} // namespace QuilvanixTest
