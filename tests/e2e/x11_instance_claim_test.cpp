// The one-copy claim on a real display: one holder per name until its connection closes.
#include "display_fixture.h"

namespace e2e {
namespace {

class X11InstanceClaimTest : public DisplayFixture {
protected:
    static void SetUpTestSuite() { StartDisplay({}); }
    static void TearDownTestSuite() { StopDisplay(); }
};

TEST_F(X11InstanceClaimTest, OneHolderPerNameUntilItsConnectionCloses)
{
    std::unique_ptr<platform::x11::X11Host> other = OpenHost();
    ASSERT_NE(other, nullptr);

    EXPECT_TRUE(m_host->ClaimSingleInstance("Quillet!"));
    EXPECT_TRUE(m_host->ClaimSingleInstance("Quillet!")) << "the holder asking again keeps it";
    EXPECT_FALSE(other->ClaimSingleInstance("Quillet!"));
    EXPECT_TRUE(other->ClaimSingleInstance("Quillet! 2")) << "another name is another claim";

    m_host.reset();
    EXPECT_TRUE(other->ClaimSingleInstance("Quillet!")) << "a claim ends with its holder";
}

}  // namespace
}  // namespace e2e
