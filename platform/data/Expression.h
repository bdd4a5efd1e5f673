// Filters and orders that users store as text (report definitions, designed forms, filters handed between
// procedures) in the runtime's expression language. Text is parsed once into a tree and evaluated many
// times against named values. Evaluation has no side effects and reads nothing but the bindings and the
// clock it is given; input length and nesting are bounded so a hostile stored filter cannot exhaust the
// stack or run long. Code never builds filter text from data: this is only for text that arrives stored.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/runtime/Decimal.h"

namespace tespr {

class Clock;

// A value of the language: text or a number. Dates are day numbers and truth values are 1 and 0.
class ExprValue {
public:
    ExprValue() : v_(Decimal()) {}
    ExprValue(Decimal number) : v_(number) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    ExprValue(T number) : v_(Decimal(number)) {}
    ExprValue(std::string text) : v_(std::move(text)) {}
    ExprValue(std::string_view text) : v_(std::string(text)) {}
    ExprValue(const char* text) : v_(std::string(text ? text : "")) {}

    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool isNumber() const { return std::holds_alternative<Decimal>(v_); }
    // Numbers in their plain form ("6.2", "-3").
    std::string asText() const;
    // Text that is a number gives that number; other text gives 0.
    Decimal asNumber() const;
    // Numbers are true when not zero, text when not blank.
    bool truth() const;

    // Same kind and same value (not the language's '=': see compare()).
    friend bool operator==(const ExprValue& a, const ExprValue& b) { return a.v_ == b.v_; }
    friend int compare(const ExprValue& a, const ExprValue& b);

private:
    std::variant<std::string, Decimal> v_;
};

// The language's comparison: numbers numerically; text as text, case-sensitive, trailing blanks ignored;
// a number against text numerically when the text is a number, otherwise as text. <0, 0 or >0.
int compare(const ExprValue& a, const ExprValue& b);

// The names an expression may read. Names arrive in upper case ("PRE:EMPLOYEEID", "REPORTFILTER"), array
// elements with their index ("PRTD:HOURS[3]"). A fixed-size text field is best given padded to its size, as
// the runtime holds it, so that INSTRING, SUB and LEN see its blanks; comparisons ignore them either way.
// nullopt means the name is unknown, which fails the evaluation.
class Bindings {
public:
    virtual ~Bindings() = default;
    virtual std::optional<ExprValue> lookup(std::string_view name) const = 0;
};

// Why a text did not parse or an expression did not evaluate; position counts characters from 1 (0: none).
struct ExprError {
    std::string message;
    std::size_t position = 0;
    // "message at position n"
    std::string describe() const;
};

template <class T>
class ExprResult {
public:
    ExprResult(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    ExprResult(ExprError error) : v_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Only when ok(); std::bad_variant_access otherwise.
    const T& value() const { return std::get<0>(v_); }
    T& value() { return std::get<0>(v_); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    // Only when !ok().
    const ExprError& error() const { return std::get<1>(v_); }

private:
    std::variant<T, ExprError> v_;
};

// Immutable once parsed: copies share the tree and any number of threads may evaluate one at once.
class Expression {
public:
    static constexpr std::size_t maxLength = 8192; // characters of one expression text
    static constexpr int maxDepth = 64;            // nesting of parentheses, calls and unary operators

    static ExprResult<Expression> parse(std::string_view text);

    // `clock` answers TODAY(); an expression that calls TODAY() without one fails.
    ExprResult<ExprValue> evaluate(const Bindings& bindings, const Clock* clock = nullptr) const;
    // As a filter: whether a record passes.
    ExprResult<bool> test(const Bindings& bindings, const Clock* clock = nullptr) const;

    // Every name the expression reads, upper case, once each. AND and OR stop at the first operand that
    // decides them, so a view checks these once when it opens rather than meeting an unknown name late.
    std::vector<std::string> names() const;
    const std::string& text() const;

    struct Tree;

private:
    explicit Expression(std::shared_ptr<const Tree> tree) : tree_(std::move(tree)) {}
    std::shared_ptr<const Tree> tree_;
};

// One term of an order: "+UPPER(PRS:STATENAME)" ascending, "-PRS:STATEID" descending.
struct OrderTerm {
    Expression expression;
    bool descending = false;
};

// "+UPPER(PRS:STATENAME),-PRS:STATEID"; a term without a sign ascends; blank text is no order.
ExprResult<std::vector<OrderTerm>> parseOrder(std::string_view text);

} // namespace tespr
