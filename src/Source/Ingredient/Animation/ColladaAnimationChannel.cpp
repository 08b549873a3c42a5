/*
 * Turns one resolved COLLADA channel into a transformer animation in three stages. The element
 * kind picks the animation type, the text after the target's element name picks the animated
 * member and the constant values around it, and the sampler inputs then fill the keys. A final
 * validation decides whether the result is handed out. Each refusal logs a warning and returns
 * null, and the half-built animation is freed by its unique_ptr.
 */
#include "Source/Ingredient/Animation/ColladaAnimationChannel.h"

#include <memory>

#include <QDebug>
#include <QRegularExpression>

#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// The part of the target after its first "."; without one, after its
// first "("; empty without either.
QString MemberOf(const QString& target)
{
    // "node1/translate.X" gives "X", "node1/m(0)(3)" gives "0)(3)", and "node1/translate" gives an
    // empty string, which stands for all components.
    qsizetype at = target.indexOf(QLatin1Char('.'));
    if (at < 0)
        at = target.indexOf(QLatin1Char('('));
    return at < 0 ? QString() : target.mid(at + 1);
}

// "c)(r" after the first "(" of the target: column and row of one matrix
// element. False unless both are read and lie within a 4×4 matrix.
bool MatrixElementOf(const QString& target, uint32_t& column, uint32_t& row)
{
    const qsizetype open = target.indexOf(QLatin1Char('('));
    if (open < 0)
        return false;
    // Anchored just behind the first parenthesis: "0)(3)" yields column 0 and row 3. Signs are
    // matched too, so a negative index is read and then fails the range check.
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?\\d+)\\)\\(\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = pattern.match(target.mid(open + 1));
    if (!match.hasMatch())
        return false;
    bool columnRead = false;
    bool rowRead = false;
    const int c = match.captured(1).toInt(&columnRead);
    const int r = match.captured(2).toInt(&rowRead);
    // The read flags catch digit runs too large for an int. The outputs are written only after
    // this test, so a failure leaves them as they were.
    if (!columnRead || !rowRead || c < 0 || c > 3 || r < 0 || r > 3)
        return false;
    column = static_cast<uint32_t>(c);
    row = static_cast<uint32_t>(r);
    return true;
}

// Fewer than three values give the zero vector, so a short element is never read past its end.
vec3 FirstThree(const std::vector<float>& values, float factor)
{
    if (values.size() < 3)
        return vec3(0.0f, 0.0f, 0.0f);
    return vec3(values[0] * factor, values[1] * factor, values[2] * factor);
}

} // namespace

TransformerAnimation* ColladaAnimationChannel::CreateTransformerAnimation(Transformer3D* node, float unitScale) const
{
    const auto refuse = [this](const QString& why) -> TransformerAnimation* {
        qCWarning(lcModel).noquote() << QStringLiteral("Animation channel \"%1\" not imported: %2").arg(target, why);
        return nullptr;
    };
    if (node == nullptr)
        return refuse(QStringLiteral("transformer not found"));

    auto animation = std::make_unique<TransformerAnimation>();
    animation->SetTarget(node);
    animation->uiAMIndex = slot;
    switch (element) {
    case Element::Rotate: animation->enTransformAnimationType = TransformAnimationType::Rotate; break;
    case Element::Translate: animation->enTransformAnimationType = TransformAnimationType::Translate; break;
    case Element::Scale: animation->enTransformAnimationType = TransformAnimationType::Scale; break;
    case Element::Matrix: animation->enTransformAnimationType = TransformAnimationType::Matrix; break;
    case Element::Other:
        return refuse(QStringLiteral("the target is not a rotate, translate, scale or matrix element"));
    }

    const QString member = MemberOf(target);
    if (member.isEmpty()) {
        animation->enTransformAnimationParamType = TransformAnimationParamType::XYZ;
    } else if (member == QLatin1String("ANGLE")) {
        animation->enTransformAnimationParamType = TransformAnimationParamType::Angle;
        animation->v3Vector = FirstThree(values, 1.0f);
    } else if (member == QLatin1String("X") || member == QLatin1String("Y") || member == QLatin1String("Z")) {
        // The letter's distance from X becomes the enum value, 0, 1 or 2, so the enum must keep X,
        // Y and Z in that order from 0.
        animation->enTransformAnimationParamType =
            static_cast<TransformAnimationParamType>(member.at(0).unicode() - QLatin1Char('X').unicode());
        if (element == Element::Translate)
            animation->v3Vector = FirstThree(values, unitScale);
        else if (element == Element::Scale)
            animation->v3Vector = FirstThree(values, 1.0f);
    } else {
        uint32_t column = 0;
        uint32_t row = 0;
        // The size is checked before the copy below, which reads all 16 values.
        if (element != Element::Matrix || values.size() < 16 || !MatrixElementOf(target, column, row))
            return refuse(QStringLiteral("the member is no element of a matrix"));
        animation->enTransformAnimationParamType = TransformAnimationParamType::MatrixElement;
        animation->uiCol = column;
        animation->uiRow = row;
        // Transposes the document's rows into column order and scales only the translation:
        // values[3] (row 0, column 3) lands in element 12 times unitScale, while values[1] lands
        // in element 4 unscaled.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                animation->m4Matrix[c * 4 + r] =
                    values[static_cast<size_t>(r * 4 + c)] * (c == 3 && r < 3 ? unitScale : 1.0f);
    }

    if (inputs.empty())
        return refuse(QStringLiteral("the sampler has no input"));
    // The count is the document's word: keys are made only for values that
    // are there.
    if (!inputs.front().source.IsComplete())
        return refuse(QStringLiteral("the first input holds fewer values than it counts"));
    // The keys must exist before the samplers are imported into them; the first input's count sets
    // how many there are.
    animation->AddDefaultKeyPoses(inputs.front().source.count);
    for (const Input& input : inputs)
        if (!animation->ImportColladaSampler(input.semantic, input.source, unitScale))
            return refuse(QStringLiteral("an input does not fit the keys"));

    // A rotation keyed by an axis component, among others, cannot be played.
    QString problem;
    if (!animation->Validate(&problem))
        return refuse(problem);
    // Validation can pass and still leave a message, which is logged without giving up the
    // animation.
    if (!problem.isEmpty())
        qCWarning(lcModel).noquote() << QStringLiteral("Animation channel \"%1\": %2").arg(target, problem);
    return animation.release();
}

} // namespace Quilvane
