#pragma once

#include <QDoubleValidator>

namespace Quilvane {

// The number validator of the kit's numeric text fields: no spaces, no sign
// when the range has none, at most the given decimals after "." or ",", and
// a complete value only inside the range. A value cannot be typed through a
// prefix that lies outside the range.
class KqDoubleValidator : public QDoubleValidator {
public:
    KqDoubleValidator(double bottom, double top, int decimals, QObject* parent = nullptr);

    State validate(QString& text, int& position) const override;
};

} // namespace Quilvane
