// The package folder as a base address for pages that ship in the package.
#include "platform/data/Bundle.h"
#include "support/Harness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using ui::Bundle;

class BundleFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Bundle::main().searchRoots();
        ASSERT_TRUE(QDir(first_.path()).mkpath("guide/deeper"));
        for (const char* name : {"guide/page.html", "guide/deeper/other.html"}) {
            QFile file(first_.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<html></html>");
        }
        // A root given with a trailing slash and "..": the addresses come out clean.
        Bundle::main().setSearchRoots({first_.path() + "/guide/../", second_.path()});
    }
    void TearDown() override { Bundle::main().setSearchRoots(saved_); }

    QTemporaryDir first_;
    QTemporaryDir second_;
    QStringList saved_;
};

TEST_F(BundleFolderTest, FolderAddressesEndInASlashSoRelativeNamesStayInside)
{
    const QUrl bundle = Bundle::main().bundleURL();
    EXPECT_EQ(bundle, QUrl::fromLocalFile(first_.path() + "/"));
    EXPECT_EQ(bundle.resolved(QUrl("guide.css")).toLocalFile(), first_.path() + "/guide.css");

    const QString page = Bundle::main().pathForResource("page", "html");
    ASSERT_FALSE(page.isEmpty());
    const QUrl folder = Bundle::main().folderURLForResourcePath(page);
    EXPECT_EQ(folder, QUrl::fromLocalFile(first_.path() + "/guide/"));
    EXPECT_EQ(folder.resolved(QUrl("guide_x.svg")).toLocalFile(), first_.path() + "/guide/guide_x.svg");
    EXPECT_EQ(Bundle::main().folderURLForResourcePath(Bundle::main().pathForResource("other", "html")),
              QUrl::fromLocalFile(first_.path() + "/guide/deeper/"));

    // Paths outside every root, and no path, have no folder.
    QTemporaryDir elsewhere;
    EXPECT_TRUE(Bundle::main().folderURLForResourcePath(elsewhere.filePath("page.html")).isEmpty());
    EXPECT_TRUE(Bundle::main().folderURLForResourcePath(first_.path() + "x/page.html").isEmpty());
    EXPECT_TRUE(Bundle::main().folderURLForResourcePath(QString()).isEmpty());

    Bundle::main().setSearchRoots({});
    EXPECT_TRUE(Bundle::main().bundleURL().isEmpty());
}

}  // namespace
