// The tokenizer: kinds, texts, lines, columns, sequence numbers and keyword classes.
#include "enginetesting.h"

using enginetesting::seen;
using enginetesting::tokensof;

namespace {

// One parameter case: an input text and the tokens expected from it in order, each as text and
// kind. An empty text expects an empty list.
struct tokencase {
    std::string text;
    std::vector<seen> tokens;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter, so a
// failing case is named by its quoted input.
void PrintTo(const tokencase& c, std::ostream* out) { *out << "\"" << c.text << "\""; }

class tokenizing : public ::testing::TestWithParam<tokencase> {};

// Only each token's text and kind are compared here; lines, columns and sequence numbers are
// checked by the tests below.
TEST_P(tokenizing, splitsthetextintokensofthegivenkinds) {
    // A run of blanks, or one line break with the blanks after it, is one whitespace token, so "\t
    // \n\n  x" gives three of them. In "&&owner;" the first "&" stands alone and "&owner" is one
    // token; "#" is no word byte, so "&#38;" splits into "&", "#", "38" and ";".
    EXPECT_EQ(tokensof(GetParam().text), GetParam().tokens) << GetParam().text;
}

// In "a.5" a dotted name needs a name or "*" after its dot, so ".5" is a number. "q'+a+b'" has no
// "+'" to close it, so "q'+" is an opener and the rest is split afresh. "1..10" keeps "1" apart
// because a number never takes a dot that another dot follows. "3e" has no exponent digits, so "e"
// is a name. "$$1" lacks a letter after "$$", and in "$ifx" an identifier byte follows "if", so
// each "$" there stands alone.
INSTANTIATE_TEST_SUITE_P(
    kinds, tokenizing,
    ::testing::Values(
        tokencase{"", {}},
        tokencase{"a.b.c", {{"a.b.c", identifier}}},
        tokencase{"a.*", {{"a.*", identifier}}},
        tokencase{"a.5", {{"a", identifier}, {".5", number}}},
        // Every q-quote form Oracle accepts; n on its own stays a name.
        tokencase{"Q'[x]'", {{"Q'[x]'", qquoteliteral}}},
        tokencase{"nq'[a'b]' nQ'(c)' Nq'{d}' NQ'<e>'",
                  {{"nq'[a'b]'", qquoteliteral}, {" ", whitespace}, {"nQ'(c)'", qquoteliteral}, {" ", whitespace},
                   {"Nq'{d}'", qquoteliteral}, {" ", whitespace}, {"NQ'<e>'", qquoteliteral}}},
        tokencase{"n'x' nx'", {{"n", identifier}, {"'x'", stringliteral}, {" ", whitespace}, {"nx", identifier},
                               {"'", lonesinglequote}}},
        tokencase{"NQ'[abc", {{"NQ'[", qquoteopener}, {"abc", identifier}}},
        tokencase{"q'[a'b]'", {{"q'[a'b]'", qquoteliteral}}},
        tokencase{"q'[abc", {{"q'[", qquoteopener}, {"abc", identifier}}},
        tokencase{"x q'", {{"x", identifier}, {" ", whitespace}, {"q'", qquoteopener}}},
        tokencase{"q'{a}'q'<b>'q'(c)'", {{"q'{a}'", qquoteliteral}, {"q'<b>'", qquoteliteral},
                                          {"q'(c)'", qquoteliteral}}},
        // Delimiters that mean something in a pattern are taken literally.
        tokencase{"q'|a|'", {{"q'|a|'", qquoteliteral}}},
        tokencase{"q'*x*' y", {{"q'*x*'", qquoteliteral}, {" ", whitespace}, {"y", identifier}}},
        tokencase{"q'.a.'", {{"q'.a.'", qquoteliteral}}},
        tokencase{"q'\\a\\'", {{"q'\\a\\'", qquoteliteral}}},
        tokencase{"q'+a+b'", {{"q'+", qquoteopener}, {"a", identifier}, {"+", othertoken},
                              {"b", identifier}, {"'", lonesinglequote}}},
        tokencase{"'it''s'", {{"'it''s'", stringliteral}}},
        tokencase{"-- note", {{"-- note", singlelinecomment}}},
        tokencase{"x--a\ny", {{"x", identifier}, {"--a", singlelinecomment}, {"\n", whitespace},
                              {"y", identifier}}},
        tokencase{"\r\n   x", {{"\r\n   ", whitespace}, {"x", identifier}}},
        tokencase{"1.5e+3", {{"1.5e+3", number}}},
        // BINARY_FLOAT and BINARY_DOUBLE literals and exponents without a sign are one number.
        tokencase{"1.5e3", {{"1.5e3", number}}},
        tokencase{"1e127d 10.5f .5E-3 7D 2.F", {{"1e127d", number}, {" ", whitespace}, {"10.5f", number},
                                                {" ", whitespace}, {".5E-3", number}, {" ", whitespace},
                                                {"7D", number}, {" ", whitespace}, {"2.F", number}}},
        tokencase{"1from 2desc 3e", {{"1", number}, {"from", identifier}, {" ", whitespace}, {"2", number},
                                     {"desc", identifier}, {" ", whitespace}, {"3", number}, {"e", identifier}}},
        tokencase{"1..10", {{"1", number}, {"..", othertoken}, {"10", number}}},
        tokencase{"12.", {{"12.", number}}},
        // Conditional compilation: directive words and inquiry directives are one token.
        tokencase{"$IF $$plsql_unit $Then $error 'x' $end $else",
                  {{"$IF", identifier}, {" ", whitespace}, {"$$plsql_unit", identifier}, {" ", whitespace},
                   {"$Then", identifier}, {" ", whitespace}, {"$error", identifier}, {" ", whitespace},
                   {"'x'", stringliteral}, {" ", whitespace}, {"$end", identifier}, {" ", whitespace}, {"$else", identifier}}},
        tokencase{"$ del $ifx $$ $$1", {{"$", othertoken}, {" ", whitespace}, {"del", identifier}, {" ", whitespace},
                                        {"$", othertoken}, {"ifx", identifier}, {" ", whitespace}, {"$", othertoken},
                                        {"$", othertoken}, {" ", whitespace}, {"$", othertoken}, {"$", othertoken},
                                        {"1", number}}},
        // A ";" after a substitution variable ends the statement: it is a token of its own.
        tokencase{"&&owner;&#38;&x.;", {{"&", othertoken}, {"&owner", othertoken}, {";", othertoken}, {"&", othertoken},
                                      {"#", othertoken}, {"38", number}, {";", othertoken}, {"&x", othertoken},
                                      {".", othertoken}, {";", othertoken}}},
        tokencase{"a**b=>c:=d||e<>f!=g<=h>=i~=j^=k..l<<m>>",
                  {{"a", identifier}, {"**", othertoken}, {"b", identifier}, {"=>", othertoken},
                   {"c", identifier}, {":=", othertoken}, {"d", identifier}, {"||", othertoken},
                   {"e", identifier}, {"<>", othertoken}, {"f", identifier}, {"!=", othertoken},
                   {"g", identifier}, {"<=", othertoken}, {"h", identifier}, {">=", othertoken},
                   {"i", identifier}, {"~=", othertoken}, {"j", identifier}, {"^=", othertoken},
                   {"k", identifier}, {"..", othertoken}, {"l", identifier}, {"<<", othertoken},
                   {"m", identifier}, {">>", othertoken}}},
        tokencase{"\"My Name\".x", {{"\"My Name\"", doublequotedname}, {".", othertoken},
                                    {"x", identifier}}},
        tokencase{"/* a */ /* b", {{"/* a */", blockcomment}, {" ", whitespace}, {"/*", lonecommentmark},
                                   {" ", whitespace}, {"b", identifier}}},
        tokencase{"a */", {{"a", identifier}, {" ", whitespace}, {"*/", lonecommentmark}}},
        tokencase{"x \"y", {{"x", identifier}, {" ", whitespace}, {"\"", lonedoublequote},
                            {"y", identifier}}},
        tokencase{"x 'y", {{"x", identifier}, {" ", whitespace}, {"'", lonesinglequote},
                           {"y", identifier}}},
        tokencase{"a_1#$ _b", {{"a_1#$", identifier}, {" ", whitespace}, {"_", othertoken},
                               {"b", identifier}}},
        tokencase{"\t \n\n  x", {{"\t ", whitespace}, {"\n", whitespace}, {"\n  ", whitespace},
                                 {"x", identifier}}}));

// A multi-line literal or comment becomes one token per line; the pieces keep their line
// breaks in front and are numbered consecutively.
TEST(tokenizer, multilinetokensarecutintolinepieces) {
    // The token list holds one element ahead of the text's tokens, as the empty-text test counts,
    // so each walk here starts at std::next of begin.
    formatter f;
    f.resettokencontext();
    f.tokenize("x\n'a\nb\r\nc' /*1\n2*/");
    std::vector<const token*> t;
    for (auto p = std::next(f.tokens.begin()); p != f.tokens.end(); ++p) t.push_back(p.get());
    ASSERT_EQ(t.size(), 8u);
    const token& piece1 = *t[2];
    const token& piece2 = *t[3];
    const token& piece3 = *t[4];
    EXPECT_EQ(piece1.text(), "'a");
    EXPECT_EQ(piece2.text(), "\nb");
    EXPECT_EQ(piece3.text(), "\r\nc'");
    for (const token* p : {&piece1, &piece2, &piece3}) {
        EXPECT_EQ(p->kind, stringliteral);
        // Every piece gets column 1, and a piece led by a break is placed on the line that break
        // opens.
        EXPECT_EQ(p->column, 1);
    }
    EXPECT_EQ(piece1.line, 2);
    EXPECT_EQ(piece2.line, 3);
    EXPECT_EQ(piece3.line, 4);
    EXPECT_EQ(piece2.sequence, piece1.sequence + 1);
    EXPECT_EQ(piece3.sequence, piece2.sequence + 1);
    // Tokens of different matches are never numbered consecutively.
    EXPECT_EQ(t[1]->sequence + 2, piece1.sequence);
    EXPECT_EQ(t[6]->text(), "/*1");
    EXPECT_EQ(t[7]->text(), "\n2*/");
    EXPECT_EQ(t[7]->line, 5);
    // The tally counts every break by its spelling, breaks inside tokens included: "\n" after x,
    // in the literal and in the comment, and the literal's one "\r\n".
    EXPECT_EQ((f.linebreakcounts), (std::map<std::string, int32_t>{{"\n", 3}, {"\r\n", 1}}));
    // tokensadded counts pieces, not matches.
    EXPECT_EQ(f.tokensadded, 8);
}

TEST(tokenizer, abreakbelongstothelineitends) {
    formatter f;
    f.resettokencontext();
    // Unlike a literal's pieces, a whitespace token led by a break stays on the line the break
    // ends.
    f.tokenize("a\r\n   x\ty");
    auto p = std::next(f.tokens.begin());
    EXPECT_EQ(p->line, 1);
    EXPECT_EQ((++p)->text(), "\r\n   ");
    EXPECT_EQ(p->line, 1);
    EXPECT_EQ(p->column, 2);
    EXPECT_EQ((++p)->text(), "x");
    EXPECT_EQ(p->line, 2);
    EXPECT_EQ(p->column, 4);
    ++p;  // the TAB at column 5 reaches 9
    EXPECT_EQ((++p)->column, 9);
    // The break is tallied by its spelling, so "\r\n" counts once and not as a "\r" plus a "\n".
    EXPECT_EQ(f.linebreakcounts.at("\r\n"), 1);
}

TEST(tokenizer, identifiersgettheirkeywordclasswholeandcaseless) {
    formatter f;
    f.resettokencontext();
    // Three spellings of one keyword, a dotted name ending in it, a longer word beginning with it,
    // and a second keyword.
    f.tokenize("SELECT Select select a.select selects between");
    std::vector<int32_t> classes;
    for (const token& t : f.tokens)
        if (t.kind == identifier) classes.push_back(t.classcode);
    // Case does not change the class. "a.select" is one dotted identifier and "selects" a
    // different word, so both get 0.
    EXPECT_EQ(classes, (std::vector<int32_t>{17, 17, 17, 0, 0, 46}));
}

TEST(tokenizer, emptytextaddsnothing) {
    formatter f;
    f.resettokencontext();
    f.tokenize("");
    EXPECT_EQ(f.tokensadded, 0);
    // Only the leading element remains.
    EXPECT_EQ(std::distance(f.tokens.begin(), f.tokens.end()), 1);
}

// Letters come from the character set: US7ASCII counts every byte above 127 as a letter,
// and a set's letters never break the pattern, whatever bytes they are.
TEST(tokenizer, identifiercharacterscomefromthecharacterset) {
    // With no set named, 0xE4 and 0xE9 join "x" in one identifier.
    EXPECT_EQ(tokensof("\xe4x\xe9"), (std::vector<seen>{{"\xe4x\xe9", identifier}}));
    EXPECT_EQ(tokensof("\xe4x", "WE8ISO8859P1"), (std::vector<seen>{{"\xe4x", identifier}}));
    formatter f;
    // These letters are bytes with a special meaning inside a pattern's character class. "]^" must
    // still come out as one identifier, and "x", which is not among them, as a token of its own.
    f.usecharset(charset("]\\^-a", "]\\^-a", ""));
    f.resettokencontext();
    f.tokenize("]^x");
    ASSERT_EQ(std::distance(f.tokens.begin(), f.tokens.end()), 3);
    EXPECT_EQ(std::next(f.tokens.begin())->text(), "]^");
    EXPECT_EQ(std::next(f.tokens.begin())->kind, identifier);
}

TEST(tokenizer, binarybytesbecomesinglecharactertokens) {
    // The length argument keeps the embedded NUL, where a C string would end.
    std::string text("a\0b\x01", 4);
    std::vector<seen> expected{{"a", identifier}, {std::string(1, '\0'), othertoken},
                               {"b", identifier}, {"\x01", othertoken}};
    EXPECT_EQ(tokensof(text), expected);
}

// A text tokenized on demand, a match at a time as walks reach the frontier, comes out as one
// tokenized at once: the same tokens with the same lines, columns, offsets and numbers, and
// the same line-break tally before any token of the rest is made. An erase before the
// frontier gives the token after it, as a step would.
TEST(tokenizer, atexttokenizedondemandcomesoutasonetokenizedatonce) {
    // Joins every field a walk can see into one string per token, so a mismatch shows them all at
    // once.
    auto fields = [](const token& t) {
        return std::string(t.text()) + "|" + std::to_string(t.kind) + "|" + std::to_string(t.classcode) + "|" +
               std::to_string(t.line) + "|" + std::to_string(t.column) + "|" + std::to_string(t.sequence) + "|" +
               std::to_string(t.sourceoffset()) + "|" + std::to_string(t.matchstart) + std::to_string(t.breaksline());
    };
    // The texts cover breaks inside literals, comments and quoted names, lone and doubled CRs, an
    // unclosed quote, and CRLF mixed with LF.
    for (const std::string text :
         {"x := 'a\nb''c\r\nd' || q'[e\nf]' -- g\r\n/* h\n i */ \"J\nK\" &&tbs._data\n\ty;\n",
          "prompt don't\r\nselect 1 from dual;\r\n/\r\n", "a\rb\r\rc\n'open\n", "\"x\r\ny\"\r\nz", "\"x\r\ny\" z",
          "a\r\nb\nc\r\nd"}) {
        auto tokenized = [&text](formatter& f, bool ondemand) {
            f.resettokencontext();
            f.tokenizeondemand = ondemand;
            f.ondemandstretch = 1;
            f.tokenizeinplace(text);
        };
        // whole is tokenized at once; breakchosen picks its line break before any walk; ondemand
        // is compared token by token.
        formatter whole, ondemand, breakchosen;
        tokenized(whole, false);
        // choosewrittenlinebreak runs before any walk, so the on-demand run must already hold the
        // full break tally at this point.
        whole.choosewrittenlinebreak();
        tokenized(breakchosen, true);
        breakchosen.choosewrittenlinebreak();
        EXPECT_EQ(breakchosen.linebreaktext, whole.linebreaktext) << text;
        tokenized(ondemand, true);
        // Right after tokenizeinplace an on-demand list is not yet whole; the walk below makes the
        // rest.
        EXPECT_FALSE(ondemand.tokens.tokenizedwhole()) << text;
        std::vector<std::string> expected, made;
        for (const token& t : whole.tokens) expected.push_back(fields(t));
        for (const token& t : ondemand.tokens) made.push_back(fields(t));
        EXPECT_EQ(made, expected) << text;
        EXPECT_TRUE(ondemand.tokens.tokenizedwhole());

        formatter erasing;
        erasing.resettokencontext();
        erasing.tokenizeondemand = true;
        erasing.ondemandstretch = 1;
        erasing.tokenizeinplace(text);
        position first = std::next(erasing.tokens.begin());
        // expected[0] is the leading element and expected[1] the erased token, so erase must
        // return a token equal to expected[2].
        EXPECT_EQ(fields(*erasing.tokens.erase(first)), expected[2]) << text;
    }
}

}  // namespace
