// Where a window goes so that its frame lies in the screen's available area.
#include "widgets/screen_fit.h"

#include <gtest/gtest.h>

namespace {

using quillox::widgets::fittedClientArea;

struct FitCase {
    const char* name;
    QRect client;
    QMargins frame;
    bool keepProportions;
    QRect expected;
};

// An 800 x 600 area below a 24-pixel panel; frames 1 pixel wide with a 20-pixel title bar.
const QRect available(0, 24, 800, 600);
const QMargins frame(1, 20, 1, 1);

// The room is 798 by 579 pixels, since the frame takes 2 pixels of width and 21 of height. A
// client right edge at 901 moves left to x = 800 - 1 - 300 = 499. A title bar top at 10 moves down
// to y = 24 + 20 = 44. An oversize client is centred: (579 - 400) / 2 gives 89, plus 44 gives 133.
// Keeping proportions, 886 by 663 scaled to a height of 579 is 773 wide, at x = 1 + (798 - 773) /
// 2 = 13.
const FitCase fitCases[] = {
    {"a window inside stays", {100, 100, 300, 200}, frame, false, {100, 100, 300, 200}},
    {"a window past the right edge moves left",
     {600, 100, 300, 200},
     frame,
     false,
     {499, 100, 300, 200}},
    {"a title bar above the area moves down",
     {100, 30, 300, 200},
     frame,
     false,
     {100, 44, 300, 200}},
    {"a window left of and below the area moves in",
     {-50, 500, 300, 200},
     frame,
     false,
     {1, 423, 300, 200}},
    {"a window exactly as large as the room stays",
     {1, 44, 798, 579},
     frame,
     false,
     {1, 44, 798, 579}},
    {"a window too wide is narrowed and centred",
     {0, 0, 954, 400},
     frame,
     false,
     {1, 133, 798, 400}},
    {"a window too tall is shortened and centred",
     {0, 0, 690, 900},
     frame,
     false,
     {55, 44, 690, 579}},
    {"a picture too large keeps its proportions",
     {0, 0, 886, 663},
     frame,
     true,
     {13, 44, 773, 579}},
    {"a picture too wide keeps its proportions",
     {0, 0, 1600, 400},
     frame,
     true,
     {1, 234, 798, 199}},
    {"without a frame the whole area is the room",
     {0, 0, 1772, 1326},
     QMargins(),
     true,
     {0, 25, 800, 598}},
};

class ScreenFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(ScreenFitTest, TheFrameEndsInsideTheAvailableArea) {
    const FitCase& fit = GetParam();
    const QRect fitted = fittedClientArea(fit.client, fit.frame, available, fit.keepProportions);
    EXPECT_EQ(fitted, fit.expected);
    // Whatever the case, the client plus its frame must lie within the available area.
    EXPECT_TRUE(available.contains(fitted.marginsAdded(fit.frame)));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenFitTest, testing::ValuesIn(fitCases),
                         [](const testing::TestParamInfo<FitCase>& info) {
                             std::string name = info.param.name;
                             // Parameter names given to Google Test may contain only letters,
                             // digits and underscores. The cast to unsigned char keeps
                             // std::isalnum defined for negative char values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
