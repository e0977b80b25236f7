// The real display shows, pixel for pixel, what the headless host draws of the same window:
// the X11 host only carries the layer's pixels to the screen.
#include "headless_picture.h"
#include "program_fixture.h"

namespace program_e2e {
namespace {

using ProgramPictureTest = ProgramFixture;

TEST_F(ProgramPictureTest, TheScreenShowsWhatTheHeadlessHostDraws)
{
    ASSERT_NE(StartProgram(), nullptr);
    const Window window = WaitForMainWindow();
    ASSERT_NE(window, 0u);
    const Picture onScreen = m_view->Capture(window, kClientWidth, kClientHeight);

    std::string error;
    const std::optional<Picture> headless = DrawMainWindowHeadless(&error);
    ASSERT_TRUE(headless) << error;
    ASSERT_EQ(headless->width, kClientWidth);
    ASSERT_EQ(headless->height, kClientHeight);

    const long different = CountDifferentPixels(onScreen, *headless);
    EXPECT_EQ(different, 0);
    if (different != 0) {
        const std::filesystem::path folder = std::filesystem::current_path();
        SavePpm(onScreen, folder / "program_picture_on_screen.ppm");
        SavePpm(*headless, folder / "program_picture_headless.ppm");
        std::cout << "The two pictures are in " << folder << ": program_picture_on_screen.ppm and "
                  << "program_picture_headless.ppm" << std::endl;
    }
}

}  // namespace
}  // namespace program_e2e
