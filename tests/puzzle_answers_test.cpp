// The answers of the puzzles stand in four places: the game's tables (what opens a lock), the art
// tool that draws the clues (tools/art/puzzles_art.py), the table of clues for artists
// (docs/art.md) and the hint answers of each language. A change in one place that misses another
// would leave a lock whose clue or hint tells a wrong answer, so each lock's answer is read from
// all of them and compared.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "scenes/dial_lock.hpp"
#include "scenes/puzzles.hpp"
#include "text/text_table.hpp"
#include "file_text.hpp"

namespace esc {
namespace {

const std::string& artTool() {
    // The tables of the clues, and the button panel's signs after them.
    static const std::string kText = test::fileText(std::string(ESCAPE_TEST_DIR) + "/../tools/art/puzzles_art.py") +
                                     test::fileText(std::string(ESCAPE_TEST_DIR) + "/../tools/art/things.py");
    return kText;
}

const std::string& artDoc() {
    static const std::string kText = test::fileText(std::string(ESCAPE_TEST_DIR) + "/../docs/art.md");
    return kText;
}

// What the art tool's line `NAME = ...` sets, without its comment.
std::string artTable(const std::string& name) {
    std::smatch m;
    const std::regex line("\\n" + name + " = ([^#\\n]*)");
    if (!std::regex_search(artTool(), m, line)) ADD_FAILURE() << "the art tool has no table " << name;
    return m[1];
}

std::vector<int> numbersOf(const std::string& text) {
    std::vector<int> out;
    const std::regex number(R"(\d+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back(std::stoi(it->str()));
    return out;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> out;
    const std::regex word(R"re("(\w+)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

// The faces (from 1) that the named pictures have on a dial of `faces`.
std::vector<int> facesOf(const std::vector<std::string>& names, const std::vector<std::string>& faces) {
    std::vector<int> out;
    for (const std::string& name : names) {
        auto it = std::find(faces.begin(), faces.end(), name);
        EXPECT_NE(it, faces.end()) << name << " is on no face";
        out.push_back(static_cast<int>(it - faces.begin()) + 1);
    }
    return out;
}

std::string joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string s;
    for (std::size_t i = 0; i < parts.size(); ++i) s += (i ? between : "") + parts[i];
    return s;
}

std::vector<std::string> asText(const std::vector<int>& numbers) {
    std::vector<std::string> out;
    for (int n : numbers) out.push_back(std::to_string(n));
    return out;
}

TEST(PuzzleAnswers, TheLocksTheArtToolAndTheArtistsTableAgree) {
    // The colour lock's dials show the colours; the board's holes give the order.
    std::vector<std::string> colourOrder(3);
    const std::string board = artTable("BOARD_ORDER");
    const std::regex entry(R"re("(\w+)": (\d))re");
    for (auto it = std::sregex_iterator(board.begin(), board.end(), entry); it != std::sregex_iterator(); ++it)
        colourOrder.at(std::stoul((*it)[2]) - 1) = (*it)[1];
    const std::vector<std::string> noteSymbols = wordsOf(artTable("NOTE_SYMBOLS"));

    struct Case {
        const char* lock;            // the lock's class in the game
        std::vector<int> artFaces;   // the faces the art tool's clues tell
        std::string docAnswer;       // as docs/art.md writes it
    };
    const Case cases[] = {
        {"Symbol2_35", facesOf(colourOrder, wordsOf(artTable("COLOURS"))), joined(colourOrder, ", ")},
        {"Symbol19_308", numbersOf(artTable("STICK_CODE")), joined(asText(numbersOf(artTable("STICK_CODE"))), " ")},
        {"Symbol69_413", facesOf(noteSymbols, wordsOf(artTable("SYMBOLS"))), joined(noteSymbols, ", ")},
        {"Symbol86_438", numbersOf(artTable("CLOCK_CODE")), joined(asText(numbersOf(artTable("CLOCK_CODE"))), " ")},
        {"Symbol111_481", numbersOf(artTable("NUMBER_CODE")), joined(asText(numbersOf(artTable("NUMBER_CODE"))), " ")},
    };
    ASSERT_EQ(std::size(cases), dialLockRows().size());
    for (const Case& c : cases) {
        const DialLockRow* row = nullptr;
        for (const DialLockRow& r : dialLockRows())
            if (r.frames.className == c.lock) row = &r;
        ASSERT_NE(row, nullptr) << c.lock;
        EXPECT_EQ(row->answers, c.artFaces) << c.lock;
        EXPECT_NE(artDoc().find("| " + c.docAnswer + " |"), std::string::npos) << c.lock << ": " << c.docAnswer;
    }
}

// The button panel: how many presses each button takes, in the order of the buttons.
TEST(PuzzleAnswers, TheButtonPanelTheArtToolAndTheArtistsTableAgree) {
    std::vector<int> presses(4);
    const std::string answer = buttonPanelAnswer();
    for (std::size_t i = 0; i + 1 < answer.size(); i += 2) ++presses.at(answer[i + 1] - '1');
    EXPECT_EQ(presses, numbersOf(artTable("SEQUENCE")));

    std::vector<std::string> signs;  // the first of each (sign, colour) pair
    const std::string seq = artTable("SEQ");
    const std::regex sign(R"re(\("(\w+)")re");
    for (auto it = std::sregex_iterator(seq.begin(), seq.end(), sign); it != std::sregex_iterator(); ++it)
        signs.push_back((*it)[1]);
    std::vector<std::string> doc;
    for (std::size_t k = 0; k < presses.size() && k < signs.size(); ++k)
        doc.push_back(std::to_string(presses[k]) + " × " + signs[k]);
    EXPECT_NE(artDoc().find("| " + joined(doc, ", ") + " |"), std::string::npos) << joined(doc, ", ");
}

// The hint answers are written out in each language's table: they must tell the presses that open
// each lock, counted from the face a dial starts on, and the button panel's presses in its order.
// "a, b and c", with the language's word for the last "and".
std::string listed(const std::vector<std::string>& parts, const std::string& lastAnd) {
    const std::vector<std::string> head(parts.begin(), parts.end() - 1);
    return joined(head, ", ") + lastAnd + parts.back();
}

TEST(PuzzleAnswers, TheHintAnswersTellThePressesThatOpenEachLock) {
    struct Words {
        const char* language;
        std::string (*dials)(const std::vector<std::string>& presses);  // the dials' part of the text
        std::vector<std::string> times;                                  // 1 press, 2 presses, ...
    };
    const Words languages[] = {
        {"en", [](const std::vector<std::string>& p) { return "first to last, " + listed(p, " and ") + " times."; },
         {"once", "twice", "three times", "four times", "five times", "six times", "seven times"}},
        {"de",
         [](const std::vector<std::string>& p) {
             std::vector<std::string> counted;
             for (const std::string& n : p) counted.push_back(n + "-");
             return "der Reihe nach " + listed(counted, " und ") + "mal an.";
         },
         {"einmal", "zweimal", "dreimal", "viermal", "fünfmal", "sechsmal", "siebenmal"}},
    };
    const std::map<std::string, std::string> lockOfStep = {
        {"lock-main", "Symbol2_35"}, {"lock-f1", "Symbol19_308"}, {"lock-f3", "Symbol69_413"},
        {"lock-f4", "Symbol86_438"}, {"lock-f5", "Symbol111_481"},
    };
    ASSERT_EQ(lockOfStep.size(), dialLockRows().size());

    std::vector<int> buttonPresses;  // presses of each button, in the order the answer takes them
    const std::string answer = buttonPanelAnswer();
    for (std::size_t i = 0; i + 1 < answer.size(); i += 2) {
        const int button = answer[i + 1] - '0';
        ASSERT_GE(button, static_cast<int>(buttonPresses.size())) << "the answer takes button " << button << " again";
        buttonPresses.resize(button);
        ++buttonPresses[button - 1];
    }

    for (const Words& words : languages) {
        text::setLanguage(words.language);
        for (const auto& [step, lock] : lockOfStep) {
            std::vector<std::string> presses;
            for (const DialLockRow& row : dialLockRows())
                if (row.frames.className == lock)
                    for (int face : row.answers) presses.push_back(std::to_string(face - 1));
            ASSERT_FALSE(presses.empty()) << lock;
            const std::string hint = text::tr("hint.answer." + step);
            EXPECT_NE(hint.find(words.dials(presses)), std::string::npos)
                << words.language << " " << step << ": " << hint << " -- wants " << words.dials(presses);
        }
        const std::string hint = text::tr("hint.answer.panel-f2");
        std::size_t at = 0;  // the buttons' counts stand in the buttons' order
        for (std::size_t k = 0; k < buttonPresses.size() && at != std::string::npos; ++k) {
            at = hint.find(words.times.at(buttonPresses[k] - 1), at);
            EXPECT_NE(at, std::string::npos) << words.language << " button " << k + 1 << ": " << hint;
        }
    }
    text::setLanguage("en");
}

}  // namespace
}  // namespace esc
