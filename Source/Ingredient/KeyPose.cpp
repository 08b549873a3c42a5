#include "Source/Ingredient/KeyPose.h"

#include "Simulation/MatrixMath.h"

namespace Quilvane {

KeyPose::KeyPose() : m4Matrix(Mat4Identity()) {}

KeyPose::KeyPose(float time, const mat4& matrix) : fTime(time), m4Matrix(matrix) {}

void KeyPose::SaveToMap(KqVariantMap& /*map*/) const {}
void KeyPose::LoadFromMap(const KqVariantMap& /*map*/) {}
bool KeyPose::WriteRecord(FILE* /*file*/) const { return false; }
bool KeyPose::ReadRecord(FILE* /*file*/) { return false; }
bool KeyPose::WriteMotionRecord(FILE* /*file*/) const { return false; }
bool KeyPose::ReadMotionRecord(FILE* /*file*/) { return false; }
bool KeyPose::ReadMotionText(FILE* /*file*/) { return false; }
bool KeyPose::IsFinite() const { return false; }

} // namespace Quilvane
