// A recursive-descent parser into a flat node table, and a tree walker over it. Runs of one precedence
// level ("a AND b AND c", "x + y - z") are kept as one node with a list of operands, so the tree only grows
// deep through parentheses, calls and unary operators, which the parser counts against maxDepth.
#include "platform/data/Expression.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Str.h"

namespace tespr {

namespace {

// Longest text an operation may produce (concatenation, LEFT padding).
constexpr std::size_t kMaxText = 1 << 16;

} // namespace

// Named, not anonymous: Expression::Tree, a type with linkage, holds the node table.
namespace exprtree {

// Add to Cat stand in Node::ops of a Chain; the others stand in Node::op. Plus is the unary sign,
// kept as an operation because it turns text into a number.
enum class Op { Add, Sub, Mul, Div, Mod, Cat, Eq, Ne, Lt, Le, Gt, Ge, And, Or, Not, Neg, Plus };

enum class Fn { Instring, Sub, Left, Clip, Upper, Lower, Int, Abs, Len, Numeric, Val, Today, Date, Month, Year, Day };

// Both argument counts are inclusive. Parser::parseCall enforces them, and Evaluator::call relies
// on that when it reads a[0] to a[2] without looking at the size.
struct FnInfo {
    const char* name;
    Fn fn;
    int minArgs;
    int maxArgs;
};

// Names must be upper case here, since parseCall looks them up by the upper-cased spelling. A new
// function needs an entry here, a value in Fn and a case in Evaluator::call.
constexpr FnInfo kFunctions[] = {
    {"INSTRING", Fn::Instring, 2, 4}, {"SUB", Fn::Sub, 3, 3},     {"LEFT", Fn::Left, 1, 2},
    {"CLIP", Fn::Clip, 1, 1},         {"UPPER", Fn::Upper, 1, 1}, {"LOWER", Fn::Lower, 1, 1},
    {"INT", Fn::Int, 1, 1},           {"ABS", Fn::Abs, 1, 1},     {"LEN", Fn::Len, 1, 1},
    {"NUMERIC", Fn::Numeric, 1, 1},   {"VAL", Fn::Val, 1, 1},     {"TODAY", Fn::Today, 0, 0},
    {"DATE", Fn::Date, 3, 3},         {"MONTH", Fn::Month, 1, 1}, {"YEAR", Fn::Year, 1, 1},
    {"DAY", Fn::Day, 1, 1},
};

// Nodes refer to each other by index into one vector, which stays valid when the vector grows.
// Operands are added before the node that uses them, so a kid's index is lower than its parent's.
struct Node {
    enum class Kind { Literal, Name, Call, Unary, Chain, Compare, Logic };
    Kind kind = Kind::Literal;
    std::size_t pos = 0; // byte offset in the text
    ExprValue literal;
    std::string name; // Name: upper case, with any subscript
    Op op = Op::Add;  // Unary, Compare, Logic
    Fn fn = Fn::Clip; // Call
    // Unary has one kid, Logic two or more. Compare keeps the left side first and then the values
    // it is compared with. Chain has one kid more than it has ops.
    std::vector<int> kids;
    std::vector<Op> ops; // Chain: ops[i] joins kids[i] and kids[i + 1]
};

} // namespace exprtree

using namespace exprtree;

namespace {

// Enough for keywords and names, which the lexer builds from ASCII characters. Quoted text changes
// case through mapCase instead.
std::string upperAscii(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return r;
}

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
// A colon may stand inside a name but not start one, so "ab:cd" is a single token.
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == ':'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Turns a byte offset into the position shown to users, counted in characters from 1. In "é=x" the
// "=" is at byte 2 but at position 2 as the second character, because "é" takes two bytes. The
// result is never 0, which ExprError keeps for "no position".
std::size_t charPosition(std::string_view text, std::size_t byteOffset)
{
    return utf8Length(text.substr(0, std::min(byteOffset, text.size()))) + 1;
}

// Byte offsets where each character of a UTF-8 text starts, plus the end.
std::vector<std::size_t> charStarts(std::string_view s)
{
    std::vector<std::size_t> r;
    r.reserve(s.size() + 1);
    // Bytes of the form 10xxxxxx continue a character and are skipped. "aé" gives 0, 1, 3:
    // character k, counted from 0, spans r[k] to r[k + 1], and the number of characters is the
    // size less one.
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) r.push_back(i);
    r.push_back(s.size());
    return r;
}

// Case mapping of ASCII and the Latin-1 letters (the letters of the suite's Western code page), never
// through the machine's locale.
std::string mapCase(std::string_view s, bool upper)
{
    std::string r(s);
    for (std::size_t i = 0; i < r.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(r[i]);
        if (upper && c >= 'a' && c <= 'z') r[i] = char(c - 32);
        else if (!upper && c >= 'A' && c <= 'Z') r[i] = char(c + 32);
        else if (c == 0xC3 && i + 1 < r.size()) {
            // The letters from U+00C0 to U+00FF are 0xC3 and a second byte, with capitals 0x20
            // below their small forms: "é" is C3 A9 and "É" is C3 89. The signs × (97) and ÷ (B7)
            // lie inside the ranges and are left out; ß and ÿ lie outside them and stay as they
            // are. The byte length never changes.
            unsigned char d = static_cast<unsigned char>(r[i + 1]);
            if (upper && d >= 0xA0 && d <= 0xBE && d != 0xB7) r[i + 1] = char(d - 0x20);
            else if (!upper && d >= 0x80 && d <= 0x9E && d != 0x97) r[i + 1] = char(d + 0x20);
            // Steps over the second byte, which has been dealt with together with its lead byte.
            ++i;
        }
    }
    return r;
}

// Removes trailing spaces only, not tabs. The result points into the argument's characters, so it
// must not outlive them.
std::string_view clipBlanks(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Brings the result of a string compare, which may be any positive or negative number, to -1, 0 or
// 1.
int sign(int v) { return (v > 0) - (v < 0); }

} // namespace

// What a parsed Expression holds. It owns a copy of the text because evaluation errors, raised
// long after parsing, still need it to work out character positions.
struct Expression::Tree {
    std::string text;
    std::vector<Node> nodes;
    int root = -1;
};

// ---------------------------------------------------------------------------------------------- values

std::string ExprValue::asText() const
{
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return std::get<Decimal>(v_).toString();
}

// Text that is not a number counts as zero instead of failing, so 'abc' + 1 gives 1.
Decimal ExprValue::asNumber() const
{
    if (auto* d = std::get_if<Decimal>(&v_)) return *d;
    return Decimal::parse(std::get<std::string>(v_)).value_or(Decimal());
}

// A number is true unless it is zero; text is true when it holds anything but spaces. The text '0'
// is therefore true while the number 0 is false.
bool ExprValue::truth() const
{
    if (auto* d = std::get_if<Decimal>(&v_)) return !d->isZero();
    return !clipBlanks(std::get<std::string>(v_)).empty();
}

// Trailing spaces never count, so 'AB ' equals 'AB'. Two texts compare byte by byte, with case
// significant. The kinds matter: the number 10 is above the text '9', since that text is a number,
// but the text '10' is below the text '9'.
int compare(const ExprValue& a, const ExprValue& b)
{
    auto numeric = [](const Decimal& x, const Decimal& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    const std::string* ta = std::get_if<std::string>(&a.v_);
    const std::string* tb = std::get_if<std::string>(&b.v_);
    if (!ta && !tb) return numeric(std::get<Decimal>(a.v_), std::get<Decimal>(b.v_));
    if (ta && tb) return sign(clipBlanks(*ta).compare(clipBlanks(*tb)));
    // A number against text: numerically when the text is a number, else as text.
    const std::string_view text = clipBlanks(ta ? *ta : *tb);
    if (auto n = Decimal::parse(text))
        return ta ? numeric(*n, std::get<Decimal>(b.v_)) : numeric(std::get<Decimal>(a.v_), *n);
    const std::string number = (ta ? b : a).asText();
    // The two branches keep the operands in the order a, b; swapping them in one would reverse the
    // sign of the result.
    return ta ? sign(text.compare(number)) : sign(std::string_view(number).compare(text));
}

std::string ExprError::describe() const
{
    return position ? message + " at position " + std::to_string(position) : message;
}

// ---------------------------------------------------------------------------------------------- parser

namespace {

// pos and end are byte offsets in the source, end being one past the token. The next token is read
// from end, as the length of text differs from the source for quoted text.
struct Token {
    enum class Type { End, Number, Text, Name, Punct };
    Type type = Type::End;
    std::size_t pos = 0;
    std::size_t end = 0;
    std::string text; // Text: unquoted; Name: as written; Punct: the symbol
};

// Leaves the parser from any depth and becomes an ExprError in Expression::parse, where the byte
// offset is turned into a character position.
struct ParseFail {
    std::string message;
    std::size_t pos;
};

// Looks one token ahead. Each parse method starts with tok_ on its first token, leaves tok_ on the
// first token that is not its own, and returns the index of the node it built. From loosest to
// tightest the levels are OR, AND, NOT, comparison, &, + and -, * / %, and the signs.
class Parser {
public:
    // Reads the first token at once, so constructing a parser can already throw ParseFail.
    Parser(std::string_view src, std::vector<Node>& nodes) : src_(src), nodes_(nodes) { tok_ = lex(0); }

    int parseAll()
    {
        int root = parseOr();
        // Rejects what is left after a complete expression: "1 2" fails with "unexpected '2'" at
        // position 3.
        if (tok_.type != Token::Type::End) fail("unexpected " + describe(tok_));
        return root;
    }

private:
    // Reports at the current token. Code that has already moved past the place at fault uses the
    // overload with an explicit position.
    [[noreturn]] void fail(std::string message) const { throw ParseFail{std::move(message), tok_.pos}; }
    [[noreturn]] void fail(std::string message, std::size_t pos) const { throw ParseFail{std::move(message), pos}; }

    std::string describe(const Token& t) const
    {
        switch (t.type) {
        case Token::Type::End: return "end of text";
        case Token::Type::Text: return "text";
        default: {
            std::string quoted = "'";
            quoted += src_.substr(t.pos, t.end - t.pos);
            return quoted + "'";
        }
        }
    }

    // Reads the token that starts at or after byte i without changing the parser, so compareOp can
    // use it to look further ahead.
    Token lex(std::size_t i) const
    {
        while (i < src_.size() && (src_[i] == ' ' || src_[i] == '\t' || src_[i] == '\r' || src_[i] == '\n'))
            ++i;
        Token t;
        t.pos = i;
        if (i >= src_.size()) {
            t.end = i;
            return t;
        }
        char c = src_[i];
        if (c == '\'') {
            t.type = Token::Type::Text;
            std::size_t j = i + 1;
            for (;;) {
                // Points at the opening quote, since the end of the text would not show which
                // quote was left open.
                if (j >= src_.size()) fail("text without its closing quote", i);
                if (src_[j] == '\'') {
                    // A doubled quote inside text stands for one quote: 'it''s' holds it's.
                    if (j + 1 < src_.size() && src_[j + 1] == '\'') {
                        t.text += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                t.text += src_[j++];
            }
            t.end = j + 1;
            return t;
        }
        // A point starts a number only when a digit follows, as in ".5".
        if (isDigit(c) || (c == '.' && i + 1 < src_.size() && isDigit(src_[i + 1]))) {
            std::size_t j = i;
            while (j < src_.size() && isDigit(src_[j]))
                ++j;
            if (j < src_.size() && src_[j] == '.') {
                ++j;
                while (j < src_.size() && isDigit(src_[j]))
                    ++j;
            }
            // A number must end before a letter, an underscore, a colon or a second point, so
            // "12ab" and "1.2.3" fail here and are not split into two tokens.
            if (j < src_.size() && (isNameChar(src_[j]) || src_[j] == '.')) fail("malformed number", i);
            t.type = Token::Type::Number;
            t.text = std::string(src_.substr(i, j - i));
            t.end = j;
            return t;
        }
        if (isNameStart(c)) {
            std::size_t j = i;
            while (j < src_.size() && isNameChar(src_[j]))
                ++j;
            t.type = Token::Type::Name;
            t.text = std::string(src_.substr(i, j - i));
            t.end = j;
            return t;
        }
        // Tried before the single characters, or "<=" would come out as "<" followed by "=".
        static constexpr std::string_view twoChar[] = {"<>", "<=", ">=", "~="};
        for (auto op : twoChar) {
            if (src_.substr(i, 2) == op) {
                t.type = Token::Type::Punct;
                t.text = std::string(op);
                t.end = i + 2;
                return t;
            }
        }
        if (std::string_view("=<>~+-*/%&|(),[]").find(c) != std::string_view::npos) {
            t.type = Token::Type::Punct;
            t.text = std::string(1, c);
            t.end = i + 1;
            return t;
        }
        fail("unexpected character", i);
    }

    void advance() { tok_ = lex(tok_.end); }
    bool isPunct(std::string_view p) const { return tok_.type == Token::Type::Punct && tok_.text == p; }
    bool isKeyword(const Token& t, std::string_view k) const
    {
        return t.type == Token::Type::Name && upperAscii(t.text) == k;
    }
    void expect(std::string_view p)
    {
        if (!isPunct(p)) fail("expected '" + std::string(p) + "' but found " + describe(tok_));
        advance();
    }

    // Counts one level of nesting for as long as the object lives, so the count also falls again
    // on an early return. Parentheses take part although they leave no node, because they recurse
    // in the parser.
    struct Nest {
        explicit Nest(Parser& p) : p_(p)
        {
            if (++p_.depth_ > Expression::maxDepth) p_.fail("expression nested too deeply");
        }
        ~Nest() { --p_.depth_; }
        Parser& p_;
    };

    // Stores a finished node and returns its index. The vector may move its nodes here, so a
    // reference to a node must not be kept across calls.
    int add(Node n)
    {
        nodes_.push_back(std::move(n));
        return int(nodes_.size()) - 1;
    }

    // Parses one level of AND or OR. A lone operand is returned as it is, without a Logic node
    // around it.
    int parseLogic(std::string_view keyword, Op op, int (Parser::*operand)())
    {
        // Noted before the first operand is parsed, as tok_ has moved on by the time the node is
        // made.
        std::size_t pos = tok_.pos;
        int first = (this->*operand)();
        if (!isKeyword(tok_, keyword)) return first;
        Node n;
        n.kind = Node::Kind::Logic;
        n.op = op;
        n.pos = pos;
        n.kids.push_back(first);
        while (isKeyword(tok_, keyword)) {
            advance();
            n.kids.push_back((this->*operand)());
        }
        return add(std::move(n));
    }

    // AND binds tighter because it is the operand of OR: "a OR b AND c" is a OR (b AND c).
    int parseOr() { return parseLogic("OR", Op::Or, &Parser::parseAnd); }
    int parseAnd() { return parseLogic("AND", Op::And, &Parser::parseNot); }

    // Binds looser than a comparison, so "NOT a = b" negates the whole of a = b. It calls itself
    // to allow "NOT NOT a", and each step counts as nesting.
    int parseNot()
    {
        if (isKeyword(tok_, "NOT") || isPunct("~")) {
            Nest nest(*this);
            Node n;
            n.kind = Node::Kind::Unary;
            n.op = Op::Not;
            n.pos = tok_.pos;
            advance();
            n.kids.push_back(parseNot());
            return add(std::move(n));
        }
        return parseCompare();
    }

    // Takes a comparison operator if one stands here. Without one it returns nullopt and leaves
    // tok_ untouched, so the caller can go on with the same token.
    std::optional<Op> compareOp()
    {
        if (tok_.type == Token::Type::Punct) {
            static const std::pair<std::string_view, Op> ops[] = {{"=", Op::Eq}, {"<>", Op::Ne}, {"~=", Op::Ne},
                                                                  {"<", Op::Lt}, {"<=", Op::Le}, {">", Op::Gt},
                                                                  {">=", Op::Ge}};
            for (auto& [text, op] : ops)
                if (tok_.text == text) {
                    advance();
                    return op;
                }
        }
        // "a NOT = b" means a <> b. The token after NOT is only peeked at, so a NOT without "="
        // stays in place and is reported as unexpected later on.
        if (isKeyword(tok_, "NOT")) {
            Token next = lex(tok_.end);
            if (next.type == Token::Type::Punct && next.text == "=") {
                tok_ = lex(next.end);
                return Op::Ne;
            }
        }
        return std::nullopt;
    }

    int parseCompare()
    {
        int left = parseConcat();
        std::size_t pos = tok_.pos;
        auto op = compareOp();
        if (!op) return left;
        Node n;
        n.kind = Node::Kind::Compare;
        n.op = *op;
        n.pos = pos;
        n.kids = {left, parseConcat()};
        // "Type=0|1|2": equal to any of the alternatives
        while (*op == Op::Eq && isPunct("|")) {
            // An alternative is parsed at the level of "&", so "a=1|2+3" compares a with 1 and
            // with 5.
            advance();
            n.kids.push_back(parseConcat());
        }
        if (isPunct("|")) fail("'|' alternatives follow only '='");
        // Noted first because compareOp moves past the operator it finds. "a<b<c" is then reported
        // at the second "<".
        std::size_t second = tok_.pos;
        if (compareOp()) fail("comparisons need parentheses to be chained", second);
        return add(std::move(n));
    }

    // Collects a run of operators of equal precedence from left to right. "10-3-2" becomes the
    // kids 10, 3, 2 with two Sub between them, and Evaluator::chain works it out as (10-3)-2 = 5.
    int parseChain(std::initializer_list<std::pair<std::string_view, Op>> ops, int (Parser::*operand)())
    {
        std::size_t pos = tok_.pos;
        int first = (this->*operand)();
        Node n;
        n.kind = Node::Kind::Chain;
        n.pos = pos;
        n.kids.push_back(first);
        for (;;) {
            auto it = std::find_if(ops.begin(), ops.end(), [&](auto& o) { return isPunct(o.first); });
            if (it == ops.end()) break;
            advance();
            n.ops.push_back(it->second);
            n.kids.push_back((this->*operand)());
        }
        // With no operator found, the operand's own index is returned and the unused node is
        // dropped.
        return n.ops.empty() ? first : add(std::move(n));
    }

    // Concatenation is looser than arithmetic, so 'A' & 1 + 2 joins 'A' with 3.
    int parseConcat() { return parseChain({{"&", Op::Cat}}, &Parser::parseAdditive); }
    int parseAdditive() { return parseChain({{"+", Op::Add}, {"-", Op::Sub}}, &Parser::parseMultiplicative); }
    int parseMultiplicative()
    {
        return parseChain({{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}}, &Parser::parseUnary);
    }

    // A sign binds tighter than "*", and "2 - -3" works because the operand after the minus starts
    // here again. Each sign counts as nesting.
    int parseUnary()
    {
        if (isPunct("-") || isPunct("+")) {
            Nest nest(*this);
            Node n;
            n.kind = Node::Kind::Unary;
            // The operator must be read before advance() replaces the token.
            n.op = isPunct("-") ? Op::Neg : Op::Plus;
            n.pos = tok_.pos;
            advance();
            n.kids.push_back(parseUnary());
            return add(std::move(n));
        }
        return parsePrimary();
    }

    int parsePrimary()
    {
        Node n;
        n.pos = tok_.pos;
        switch (tok_.type) {
        case Token::Type::Number: {
            auto d = Decimal::parse(tok_.text);
            // Fails before advance(), so the position is that of the number itself.
            if (!d) fail("number too large");
            n.literal = *d;
            advance();
            return add(std::move(n));
        }
        case Token::Type::Text:
            n.literal = ExprValue(tok_.text);
            advance();
            return add(std::move(n));
        case Token::Type::Punct:
            if (isPunct("(")) {
                Nest nest(*this);
                advance();
                int inner = parseOr();
                expect(")");
                // Parentheses need no node of their own: the grouping is already in the shape of
                // the tree.
                return inner;
            }
            fail("unexpected " + describe(tok_));
        case Token::Type::End:
            fail("unexpected end of text");
        case Token::Type::Name:
            break;
        }
        std::string upper = upperAscii(tok_.text);
        // Keywords cannot serve as names or functions. This is also why "1 + NOT a" needs
        // parentheses around the NOT.
        if (upper == "AND" || upper == "OR" || upper == "NOT") fail("unexpected " + describe(tok_));
        advance();
        // The call is tested before TRUE and FALSE, so a name followed by "(" is always looked up
        // as a function, even with blanks between them.
        if (isPunct("(")) return parseCall(std::move(n), upper);
        if (upper == "TRUE" || upper == "FALSE") {
            n.literal = ExprValue(upper == "TRUE" ? 1 : 0);
            return add(std::move(n));
        }
        n.kind = Node::Kind::Name;
        n.name = std::move(upper);
        if (isPunct("[")) {
            advance();
            // An index must be a literal number of at most six digits, not an expression. It
            // becomes part of the name, so "qty[3]" is looked up as "QTY[3]" and names() can list
            // it without evaluating anything.
            auto index = tok_.type == Token::Type::Number ? Decimal::parse(tok_.text) : std::nullopt;
            if (!index || index->places() != 0 || index->isZero() || index->integerDigits() > 6)
                fail("an array index is a whole number from 1");
            n.name += "[" + index->toString() + "]";
            advance();
            expect("]");
        }
        return add(std::move(n));
    }

    // Entered with tok_ on the "(". n already carries the position of the function's name, which
    // is used for the errors about the function itself.
    int parseCall(Node n, const std::string& name)
    {
        auto info = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                                 [&](const FnInfo& f) { return name == f.name; });
        if (info == std::end(kFunctions)) fail("unknown function " + name, n.pos);
        Nest nest(*this);
        advance(); // (
        n.kind = Node::Kind::Call;
        n.fn = info->fn;
        // Allows an empty list, as in TODAY().
        if (!isPunct(")")) {
            n.kids.push_back(parseOr());
            while (isPunct(",")) {
                advance();
                n.kids.push_back(parseOr());
            }
        }
        expect(")");
        int count = int(n.kids.size());
        // Checked once the list is closed, so the message can name the allowed counts and point at
        // the function.
        if (count < info->minArgs || count > info->maxArgs)
            fail(name + " takes " +
                     (info->minArgs == info->maxArgs ? std::to_string(info->minArgs)
                                                     : std::to_string(info->minArgs) + " to " +
                                                           std::to_string(info->maxArgs)) +
                     " arguments",
                 n.pos);
        return add(std::move(n));
    }

    // Only a view: the text must outlive the parser. Expression::parse passes the copy owned by
    // the tree.
    std::string_view src_;
    std::vector<Node>& nodes_;
    Token tok_;
    int depth_ = 0;
};

// ---------------------------------------------------------------------------------------------- evaluation

struct EvalFail {
    // Thrown from any depth of the evaluation and caught in Expression::evaluate; pos is a byte
    // offset in the expression's text.
    std::string message;
    std::size_t pos;
};

// Holds a number within 2^40 either way. That is far beyond any text length handled here, yet
// small enough that the sums in SUB and INSTRING stay within 64 bits.
long long boundedInt(const Decimal& d)
{
    constexpr long long limit = 1LL << 40;
    if (d > Decimal(limit)) return limit;
    if (d < Decimal(-limit)) return -limit;
    return d.toInt();
}

// The last day a date may be (31 December 9999).
const std::int32_t kLastDay = Date::fromMdy(12, 31, 9999).dayNumber();

// Works out one expression against one set of bindings by recursion from the root. It changes
// neither the nodes nor the bindings' reference, and failures leave as EvalFail. The clock may be
// null as long as TODAY() is not reached.
class Evaluator {
public:
    Evaluator(const std::vector<Node>& nodes, const Bindings& bindings, const Clock* clock)
        : nodes_(nodes), bindings_(bindings), clock_(clock)
    {
    }

    ExprValue eval(int index)
    {
        const Node& n = nodes_[std::size_t(index)];
        switch (n.kind) {
        case Node::Kind::Literal: return n.literal;
        case Node::Kind::Name: {
            auto v = bindings_.lookup(n.name);
            // Names are resolved only when reached, so an unknown name is an error of evaluation,
            // not of parsing.
            if (!v) throw EvalFail{"unknown name " + n.name, n.pos};
            return std::move(*v);
        }
        case Node::Kind::Unary: {
            ExprValue v = eval(n.kids[0]);
            if (n.op == Op::Not) return ExprValue(v.truth() ? 0 : 1);
            // The unary plus still converts: +'12' is the number 12.
            return n.op == Op::Neg ? ExprValue(-v.asNumber()) : ExprValue(v.asNumber());
        }
        case Node::Kind::Logic: {
            // The first operand that decides the outcome ends the evaluation.
            bool decider = n.op == Op::Or;
            // OR stops at the first true operand, AND at the first false one. In "1 OR x" the name
            // x is never looked up, so it is not reported even if unknown. The outcome is 1 or 0,
            // not the operand's value.
            for (int kid : n.kids)
                if (eval(kid).truth() == decider) return ExprValue(decider ? 1 : 0);
            return ExprValue(decider ? 0 : 1);
        }
        case Node::Kind::Compare: {
            ExprValue left = eval(n.kids[0]);
            bool result = false;
            // The left side is evaluated once and the loop ends at the first alternative that
            // matches. Operators other than "=" have just one value on the right and run once.
            for (std::size_t i = 1; i < n.kids.size() && !result; ++i) {
                int c = compare(left, eval(n.kids[i]));
                switch (n.op) {
                case Op::Eq: result = c == 0; break;
                case Op::Ne: result = c != 0; break;
                case Op::Lt: result = c < 0; break;
                case Op::Le: result = c <= 0; break;
                case Op::Gt: result = c > 0; break;
                default: result = c >= 0; break;
                }
            }
            return ExprValue(result ? 1 : 0);
        }
        case Node::Kind::Chain: return chain(n);
        case Node::Kind::Call: return call(n);
        }
        throw std::logic_error("expression node of no kind");
    }

private:
    // Applies the operators from left to right, carrying the result so far in acc. Errors point at
    // the right-hand operand: "1 / 0" is reported at position 5.
    ExprValue chain(const Node& n)
    {
        ExprValue acc = eval(n.kids[0]);
        for (std::size_t i = 0; i < n.ops.size(); ++i) {
            ExprValue right = eval(n.kids[i + 1]);
            const std::size_t pos = nodes_[std::size_t(n.kids[i + 1])].pos;
            if (n.ops[i] == Op::Cat) {
                std::string s = acc.asText();
                std::string r = right.asText();
                // Counts bytes, not characters, and is checked at every join before the longer
                // text is built.
                if (s.size() + r.size() > kMaxText) throw EvalFail{"text too long", pos};
                acc = ExprValue(s + r);
                continue;
            }
            // Both sides are converted first, so text that is not a number takes part as zero.
            Decimal a = acc.asNumber(), b = right.asNumber();
            try {
                switch (n.ops[i]) {
                case Op::Add: acc = ExprValue(a + b); break;
                case Op::Sub: acc = ExprValue(a - b); break;
                case Op::Mul: acc = ExprValue(a * b); break;
                case Op::Div: acc = ExprValue(a / b); break;
                default: acc = ExprValue(a % b); break;
                }
            } catch (const std::overflow_error&) {
                throw EvalFail{"number too large", pos};
            } catch (const std::domain_error&) {
                throw EvalFail{"division by zero", pos};
            }
        }
        return acc;
    }

    // All arguments are evaluated before the function runs, so an error in one of them ends the
    // call.
    ExprValue call(const Node& n)
    {
        std::vector<ExprValue> a;
        a.reserve(n.kids.size());
        for (int kid : n.kids)
            a.push_back(eval(kid));
        switch (n.fn) {
        case Fn::Instring: return instring(n, a);
        case Fn::Sub: {
            std::string s = a[0].asText();
            auto starts = charStarts(s);
            long long len = static_cast<long long>(starts.size()) - 1;
            long long start = boundedInt(a[1].asNumber());
            long long count = boundedInt(a[2].asNumber());
            // -1 is the last character. With 'ABCDE' a start of -2 becomes 5 - 2 + 1 = 4, the "D".
            if (start < 0) start = len + start + 1; // from the right
            // Positions before the text use up part of the count: SUB('ABCDE', 0, 3) becomes start
            // 1 with count 2 and gives 'AB'.
            if (start < 1) {
                count -= 1 - start;
                start = 1;
            }
            // Past this test start lies within 1 to len, which keeps both lookups in starts within
            // range.
            if (count <= 0 || start > len) return ExprValue(std::string());
            std::size_t from = starts[std::size_t(start - 1)];
            // An end beyond the text is cut to len, whose entry is the end of the text:
            // SUB('ABCDE', 4, 10) gives 'DE'.
            std::size_t to = starts[std::size_t(std::min(len, start + count - 1))];
            return ExprValue(s.substr(from, to - from));
        }
        case Fn::Left: {
            // Leading blanks removed, then cut or padded to the length.
            std::string s = a[0].asText();
            std::size_t lead = s.find_first_not_of(' ');
            std::string body = lead == std::string::npos ? std::string() : s.substr(lead);
            // Without a length the original one is kept, so the leading blanks move to the end: '
            // AB' becomes 'AB  '.
            long long want = a.size() > 1 ? boundedInt(a[1].asNumber()) : static_cast<long long>(utf8Length(s));
            if (want <= 0) return ExprValue(std::string());
            // Checked before padding, so a huge length fails instead of building a huge text.
            if (std::size_t(want) > kMaxText) throw EvalFail{"text too long", n.pos};
            std::size_t have = utf8Length(body);
            if (have >= std::size_t(want)) return ExprValue(std::string(utf8Left(body, std::size_t(want))));
            return ExprValue(body + std::string(std::size_t(want) - have, ' '));
        }
        case Fn::Clip: return ExprValue(std::string(clipBlanks(a[0].asText())));
        case Fn::Upper: return ExprValue(mapCase(a[0].asText(), true));
        case Fn::Lower: return ExprValue(mapCase(a[0].asText(), false));
        case Fn::Int: return ExprValue(a[0].asNumber().truncate(0));
        case Fn::Abs: return ExprValue(a[0].asNumber().abs());
        case Fn::Len: return ExprValue(static_cast<long long>(utf8Length(a[0].asText())));
        case Fn::Numeric: return ExprValue(a[0].isNumber() || Decimal::parse(a[0].asText()) ? 1 : 0);
        case Fn::Val: return ExprValue(firstCode(a[0].asText()));
        case Fn::Today:
            // Only this function needs a clock; expressions without it can be evaluated with none.
            if (!clock_) throw EvalFail{"TODAY() has no clock", n.pos};
            return ExprValue(clock_->today().dayNumber());
        case Fn::Date: return ExprValue(date(a));
        case Fn::Month:
        case Fn::Year:
        case Fn::Day: {
            long long day = boundedInt(a[0].asNumber());
            // A day outside the calendar gives 0 for all three functions. The test must come
            // before the cast, as boundedInt may return values that do not fit 32 bits.
            if (day <= 0 || day > kLastDay) return ExprValue(0);
            Date d(static_cast<std::int32_t>(day));
            return ExprValue(n.fn == Fn::Month ? d.month() : n.fn == Fn::Year ? d.year() : d.day());
        }
        }
        // Reached only if Fn gains a value without a case above.
        throw std::logic_error("expression call of no function");
    }

    // The step number of the first match, counting only positions start + k * step; 0 when none.
    ExprValue instring(const Node& n, const std::vector<ExprValue>& a)
    {
        std::string sub = a[0].asText(), text = a[1].asText();
        long long subLen = static_cast<long long>(utf8Length(sub));
        // By default the text is read as a table of entries as wide as the sought text.
        // INSTRING('CD', 'ABCDEF') looks at 1, 3, 5 and returns 2; 'BC' is not found there, but
        // with a step of 1 it is found at 2.
        long long step = a.size() > 2 ? boundedInt(a[2].asNumber()) : subLen;
        long long start = a.size() > 3 ? boundedInt(a[3].asNumber()) : 1;
        // Comes before the test of the step, since the default step for an empty sought text is 0
        // and would be reported as an error.
        if (subLen == 0) return ExprValue(0);
        if (step <= 0) throw EvalFail{"INSTRING needs a step of 1 or more", n.pos};
        auto starts = charStarts(text);
        long long len = static_cast<long long>(starts.size()) - 1;
        long long p = start;
        // Moves a start before the text up by whole steps to the first position from 1 on. Start 0
        // with step 3 gives 3, not 1, so the pattern of positions is kept.
        if (p < 1) p += ((1 - p + step - 1) / step) * step;
        // The bound leaves room for the whole sought text, which also keeps the index into starts
        // valid.
        for (; p + subLen - 1 <= len; p += step) {
            if (std::string_view(text).substr(starts[std::size_t(p - 1)], sub.size()) == sub)
                return ExprValue((p - 1) / step + 1);
        }
        return ExprValue(0);
    }

    // Returns the code point of the first character, or 0 for empty text. For "é", bytes C3 A9,
    // one byte follows: C3 & 1F is 3, and 3 * 64 + 29 hex is 233.
    static long long firstCode(const std::string& s)
    {
        if (s.empty()) return 0;
        unsigned char c = static_cast<unsigned char>(s[0]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // A sequence cut short yields its first byte, so the loop below never reads past the end.
        if (extra == 0 || s.size() <= std::size_t(extra)) return c;
        long long code = c & (0x3F >> extra);
        for (int i = 1; i <= extra; ++i)
            code = (code << 6) | (static_cast<unsigned char>(s[std::size_t(i)]) & 0x3F);
        return code;
    }

    // DATE(month, day, year): 0 (no date) outside 1801 to 9999.
    static long long date(const std::vector<ExprValue>& a)
    {
        long long m = boundedInt(a[0].asNumber()), d = boundedInt(a[1].asNumber()), y = boundedInt(a[2].asNumber());
        // Months and days outside the usual ranges are passed on to Date::fromMdy. These bounds
        // make sure that the values fit an int, which those from boundedInt need not.
        if (y < 1 || y > 9999 || m < -120000 || m > 120000 || d < -4000000 || d > 4000000) return 0;
        std::int32_t day = Date::fromMdy(int(m), int(d), int(y)).dayNumber();
        return day < 4 || day > kLastDay ? 0 : day;
    }

    const std::vector<Node>& nodes_;
    const Bindings& bindings_;
    const Clock* clock_;
};

} // namespace

// ---------------------------------------------------------------------------------------------- Expression

ExprResult<Expression> Expression::parse(std::string_view text)
{
    // The limit counts characters, not bytes, and is checked before any parsing. Position 0 marks
    // an error of the text as a whole.
    if (utf8Length(text) > maxLength) {
        std::string message = "expression longer than ";
        message += std::to_string(maxLength);
        message += " characters";
        return ExprError{std::move(message), 0};
    }
    auto tree = std::make_shared<Tree>();
    tree->text = std::string(text);
    try {
        // The parser keeps a view of the text, so it is given the tree's copy, and it fills the
        // tree's node table directly.
        Parser parser(tree->text, tree->nodes);
        tree->root = parser.parseAll();
    } catch (const ParseFail& f) {
        return ExprError{f.message, charPosition(text, f.pos)};
    }
    return Expression(std::move(tree));
}

// Leaves the tree as it is, so one parsed expression can be evaluated again and again with other
// bindings. Failures come back as an ExprError, with the position worked out from the stored text.
ExprResult<ExprValue> Expression::evaluate(const Bindings& bindings, const Clock* clock) const
{
    try {
        return Evaluator(tree_->nodes, bindings, clock).eval(tree_->root);
    } catch (const EvalFail& f) {
        return ExprError{f.message, charPosition(tree_->text, f.pos)};
    }
}

// Evaluates and reduces the value to true or false by the rule of ExprValue::truth; an error is
// passed on unchanged.
ExprResult<bool> Expression::test(const Bindings& bindings, const Clock* clock) const
{
    auto v = evaluate(bindings, clock);
    if (!v) return v.error();
    return v->truth();
}

// Lists each name once, upper-cased and with its subscript, in order of first appearance. Names
// that evaluation might skip after a deciding AND or OR operand are included.
std::vector<std::string> Expression::names() const
{
    std::vector<std::string> r;
    for (const Node& n : tree_->nodes)
        if (n.kind == Node::Kind::Name && std::find(r.begin(), r.end(), n.name) == r.end()) r.push_back(n.name);
    return r;
}

const std::string& Expression::text() const { return tree_->text; }

// Reads a list such as "+a, -b" into terms. The first term that fails ends the work with its
// error, and the terms before it are dropped.
ExprResult<std::vector<OrderTerm>> parseOrder(std::string_view text)
{
    if (utf8Length(text) > Expression::maxLength)
        return ExprError{"order longer than " + std::to_string(Expression::maxLength) + " characters", 0};
    std::vector<OrderTerm> terms;
    // A blank order is valid and means no terms; an empty term between commas is an error.
    if (clipBlanks(text).find_first_not_of(" \t") == std::string_view::npos) return terms;

    // Terms are split at commas outside parentheses and quotes.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t begin = 0;
    int parens = 0;
    bool quoted = false;
    // Runs one step past the end with a pretended comma, so the last term is closed like the
    // others, even when a quote or parenthesis was left open. Expression::parse then reports that.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : ',';
        // A doubled quote flips the flag twice and so leaves it as it was.
        if (c == '\'') quoted = !quoted;
        else if (!quoted && c == '(') ++parens;
        else if (!quoted && c == ')') --parens;
        else if ((!quoted && parens <= 0 && c == ',') || i == text.size()) {
            spans.emplace_back(begin, i);
            begin = i + 1;
        }
    }
    for (auto [from, to] : spans) {
        std::size_t i = from;
        while (i < to && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        bool descending = false;
        // One leading sign is the direction and not part of the expression: "-a+b" sorts
        // descending by a+b, and "--a" descending by -a.
        if (i < to && (text[i] == '+' || text[i] == '-')) {
            descending = text[i] == '-';
            ++i;
        }
        std::string_view body = text.substr(i, to - i);
        if (body.find_first_not_of(" \t") == std::string_view::npos)
            return ExprError{"order term without an expression", charPosition(text, from)};
        auto e = Expression::parse(body);
        if (!e) {
            ExprError err = e.error();
            // Shifts the position from the term to the whole order. In "a,-b+" the term "b+" fails
            // at its position 3 and starts at character 4, which gives 3 + 4 - 1 = 6, the end of
            // the text. Position 0 stays 0.
            if (err.position) err.position += charPosition(text, i) - 1;
            return err;
        }
        terms.push_back(OrderTerm{std::move(e.value()), descending});
    }
    return terms;
}

} // namespace tespr
