#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

using namespace morvane;

TEST(ProgramFolder, NamesStayInsideTheFolder) {
    const TProgramFolder folder(QStringLiteral("/opt/m"), QStringLiteral("morvane"));
    EXPECT_EQ(folder.FilePath(QStringLiteral("../../etc/passwd")), QStringLiteral("/opt/m/passwd"));
    EXPECT_EQ(folder.FilePath(QStringLiteral("C:\\Win\\isp.mvl")), QStringLiteral("/opt/m/isp.mvl"));
    EXPECT_EQ(folder.FileWithExtension(QStringLiteral("home.txt"), QStringLiteral(".mvl")),
              QStringLiteral("/opt/m/home.mvl"));
    EXPECT_EQ(folder.FileWithExtension(QStringLiteral("home"), QStringLiteral(".INI")),
              QStringLiteral("/opt/m/home.INI"));
    EXPECT_EQ(folder.ExeWithExtension(QStringLiteral(".mvl")), QStringLiteral("/opt/m/morvane.mvl"));
    EXPECT_EQ(folder.FilePath(QStringLiteral("..")), QStringLiteral("/opt/m/"));
}
