// The values of the reductions that both ways of working a term share (see reductions.h): one
// operation of the arithmetic pass, and the power behind a group.

#include "reductions.h"

#include <cmath>
#include <cstdint>

#include "number.h"

namespace abacor::detail {

// Computes one occurrence whose operands passed every test. Guarded operations (a negative
// exponent, 0^0, a divisor of 0) leave the occurrence unreduced.
Outcome ComputeOperation(int level, double l, double r, const Edition& edition, std::string& value,
                         std::optional<double>* read) {
    std::optional<double> written;
    switch (level) {
    case 0:
        if (!(r >= 0) || (l == 0 && r == 0))
            return edition.blockedLevelEndsRound ? Outcome::LevelEnds : Outcome::NotReduced;
        if (l < 0 && edition.negativeBaseRule) {
            // A negative base always gives a negative result, even or fractional exponent alike.
            written = AssignWrittenNumber(value, Checked(std::pow(-l, r)));
            if (written) written = -*written;
            value.insert(0, 1, '-');
        } else {
            const double power = std::pow(l, r);
            if (std::isnan(power)) throw RuntimeError{kErrorInvalidCall};
            written = AssignWrittenNumber(value, Checked(power));
        }
        break;
    case 1: written = AssignWrittenNumber(value, Checked(l * r)); break;
    case 2:
        if (r == 0) return edition.blockedLevelEndsRound ? Outcome::LevelEnds : Outcome::NotReduced;
        written = AssignWrittenNumber(value, Checked(l / r));
        break;
    case 3: {
        const std::int32_t dividend = RoundToInt32(l);
        const std::int32_t divisor = RoundToInt32(r);
        if (divisor == 0) throw RuntimeError{kErrorDivisionByZero};
        // The one quotient that does not fit 32 bits has the remainder 0.
        const std::int32_t remainder = divisor == -1 ? 0 : dividend % divisor;
        value = std::to_string(remainder);
        written = remainder;
        break;
    }
    default: written = AssignWrittenNumber(value, Checked(l + r)); break;
    }
    if (read != nullptr) *read = written;
    return Outcome::Reduced;
}

bool RaiseGroupValue(std::string& value, double exponent) {
    const double base = ReadNumber(value);
    if (!(exponent >= 0) || (base == 0 && exponent == 0)) return false;
    const double power = std::pow(base, exponent);
    if (std::isnan(power)) throw RuntimeError{kErrorInvalidCall};
    AssignWrittenNumber(value, Checked(power));
    value.insert(0, 1, '(').push_back(')');
    return true;
}

}  // namespace abacor::detail
