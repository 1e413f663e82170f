/*
 * Extracts the library folder paths from the text of libraryfolders.vdf. Tokens splits the text
 * into words, braces, End and Bad. ParseLibraryFolders reads key/value pairs while keeping a stack
 * of the enclosing block keys, and it collects either "path" inside a numbered block or the
 * numbered keys directly under libraryfolders. Caps on the text size, the folder count and the
 * nesting depth make huge or malformed input stop early.
 */
#include "common/SteamLibraryFolders.h"

#include "common/Text.h"

namespace common {

namespace {

constexpr size_t kMaxFolders = 256;
constexpr size_t kMaxDepth = 32;

enum class TokenKind { Word, Open, Close, End, Bad };

struct Token {
    TokenKind Kind = TokenKind::End;
    std::string Text;
    bool Bare = false;  // a word without quotes
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Reads the next token of the KeyValues text from `pos`.
class Tokens {
public:
    explicit Tokens(std::string_view text) : text_(text) {}

    Token Next() {
        SkipBlanksAndComments();
        Token token;
        // A default token is End, which marks the end of the text.
        if (pos_ >= text_.size()) return token;
        const char c = text_[pos_];
        if (c == '{' || c == '}') {
            ++pos_;
            token.Kind = c == '{' ? TokenKind::Open : TokenKind::Close;
            return token;
        }
        token.Kind = TokenKind::Word;
        if (c == '"') return Quoted(token);
        token.Bare = true;
        // A bare word stops at a blank, a brace or a quote, so `abc"def"` yields two words.
        while (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != '{' &&
               text_[pos_] != '}' && text_[pos_] != '"')
            token.Text += text_[pos_++];
        return token;
    }

private:
    void SkipBlanksAndComments() {
        // A comment runs up to the newline, which the next pass skips as a blank.
        while (pos_ < text_.size()) {
            if (IsBlank(text_[pos_])) {
                ++pos_;
            } else if (text_.compare(pos_, 2, "//") == 0) {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else {
                return;
            }
        }
    }

    Token& Quoted(Token& token) {
        ++pos_;  // the opening quote
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return token;
            // An escape turns `\"` into `"`; a backslash as the last character is kept as itself,
            // and the missing closing quote then makes the token Bad.
            if (c == '\\' && pos_ < text_.size()) {
                const char escaped = text_[pos_++];
                switch (escaped) {
                    case 'n':
                        token.Text += '\n';
                        break;
                    case 't':
                        token.Text += '\t';
                        break;
                    default:  // `\\`, `\"`, and any other character as itself
                        token.Text += escaped;
                        break;
                }
            } else {
                token.Text += c;
            }
        }
        // No closing quote before the end.
        token.Kind = TokenKind::Bad;
        // A Bad token ends the parsing at this point.
        return token;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

// Digits only: "01" counts as a number, while "-1" and "" do not.
bool IsNumber(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::vector<std::string> ParseLibraryFolders(std::string_view text) {
    std::vector<std::string> folders;
    // The cut can split a token; a quoted word left open becomes Bad and ends the reading.
    if (text.size() > kMaxLibraryFoldersBytes) text = text.substr(0, kMaxLibraryFoldersBytes);
    Tokens tokens(text);
    // The keys of the blocks the reading is inside, outermost first.
    std::vector<std::string> blocks;
    while (folders.size() < kMaxFolders) {
        Token key = tokens.Next();
        // A condition after a value (`"x" "y" [$WIN32]`) belongs to that value.
        if (key.Kind == TokenKind::Word && key.Bare && key.Text.starts_with('[')) continue;
        if (key.Kind == TokenKind::Close) {
            // A closing brace with no open block ends the reading.
            if (blocks.empty()) break;
            blocks.pop_back();
            continue;
        }
        if (key.Kind != TokenKind::Word) break;
        Token value = tokens.Next();
        if (value.Kind == TokenKind::Open) {
            // Nesting past the limit ends the reading instead of growing the stack.
            if (blocks.size() >= kMaxDepth) break;
            blocks.push_back(std::move(key.Text));
            continue;
        }
        if (value.Kind != TokenKind::Word) break;
        // The outermost key is compared without regard to case, so both "libraryfolders" and the
        // older "LibraryFolders" match.
        const bool inLibraries = !blocks.empty() && EqualsNoCase(blocks[0], "libraryfolders");
        if (!inLibraries || value.Text.empty()) continue;
        // For `"libraryfolders" { "0" { "path" "C:\\S" } }` the blocks are ["libraryfolders", "0"]
        // and the folder is "C:\S"; in the older form `"LibraryFolders" { "1" "D:\\x" }` the key
        // "1" sits at depth one, and non-numeric keys are skipped.
        if (blocks.size() == 2 && IsNumber(blocks[1]) && EqualsNoCase(key.Text, "path"))
            folders.push_back(std::move(value.Text));
        else if (blocks.size() == 1 && IsNumber(key.Text))
            folders.push_back(std::move(value.Text));
    }
    return folders;
}

}  // namespace common
