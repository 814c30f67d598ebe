// The monkey's look at the folders outside its scratch folder: what it must see changed, and what
// it must leave alone.

#include "simulator/monkey/confinement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utime.h>

using zanto::monkey::FolderSnapshot;

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct Folders : testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = QDir(dir.path()).canonicalPath();
        QDir(root).mkpath(QStringLiteral("opt/deep/deeper"));
        QDir(root).mkpath(QStringLiteral("scratch"));
        write(root + QStringLiteral("/kept.hex"), "00\r\n");
        write(root + QStringLiteral("/opt/deep/old.hex"), "01\r\n");
    }
    FolderSnapshot take(int depth = 3) const
    {
        FolderSnapshot snapshot;
        snapshot.add(root, depth, {root + QStringLiteral("/scratch")});
        return snapshot;
    }

    QTemporaryDir dir;
    QString root;
};

} // namespace

TEST_F(Folders, nothingWrittenShowsNoDifference)
{
    const FolderSnapshot before = take();
    EXPECT_EQ(take().differencesFrom(before), QStringList());
    EXPECT_EQ(before.size(), 5); // kept.hex, opt, opt/deep, opt/deep/deeper, opt/deep/old.hex
}

TEST_F(Folders, aNewFileAFileRewrittenAndAFileRemovedAreSeen)
{
    const FolderSnapshot before = take();
    write(root + QStringLiteral("/opt/deep/deeper/new.hex"), "02\r\n");
    write(root + QStringLiteral("/kept.hex"), "00\r\n01\r\n");
    QFile::remove(root + QStringLiteral("/opt/deep/old.hex"));
    const QStringList seen = take().differencesFrom(before);
    ASSERT_EQ(seen.size(), 3) << seen.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(seen[0].startsWith(QStringLiteral("+ ") + root + QStringLiteral("/opt/deep/deeper/new.hex")));
    EXPECT_TRUE(seen[1].startsWith(QStringLiteral("- ") + root + QStringLiteral("/opt/deep/old.hex")));
    EXPECT_TRUE(seen[2].startsWith(QStringLiteral("~ ") + root + QStringLiteral("/kept.hex")));
}

TEST_F(Folders, aFileWrittenAgainWithTheSameSizeIsSeenByItsTime)
{
    const FolderSnapshot before = take();
    const QByteArray path = QFile::encodeName(root + QStringLiteral("/kept.hex"));
    utimbuf earlier{1000000000, 1000000000};
    ASSERT_EQ(utime(path.constData(), &earlier), 0);
    EXPECT_EQ(take().differencesFrom(before).size(), 1);
}

TEST_F(Folders, theScratchFolderAndWhatLiesBelowTheDepthAreLeftOut)
{
    const FolderSnapshot before = take(1);
    write(root + QStringLiteral("/scratch/saved.hex"), "03\r\n");
    write(root + QStringLiteral("/opt/deep/deeper/below.hex"), "04\r\n");
    EXPECT_EQ(take(1).differencesFrom(before), QStringList());
}

// A link is compared as the link itself: what its target holds may change (a package installed
// into /usr/bin, to which /bin points), a link pointed elsewhere or a new link may not.
TEST_F(Folders, linksAreComparedThemselvesNotWhatTheyPointTo)
{
    const QString target = root + QStringLiteral("/opt/deep");
    ASSERT_TRUE(QFile::link(target, root + QStringLiteral("/bin")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/kept.hex"), root + QStringLiteral("/kept.link")));
    const FolderSnapshot before = take(0);
    write(target + QStringLiteral("/installed"), "new\n");
    write(root + QStringLiteral("/kept.hex"), "00\r\n01\r\n02\r\n"); // seen as itself
    const QStringList seen = take(0).differencesFrom(before);
    ASSERT_EQ(seen.size(), 1) << seen.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(seen[0].startsWith(QStringLiteral("~ ") + root + QStringLiteral("/kept.hex")));

    const FolderSnapshot again = take(0);
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("/kept.link")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/opt"), root + QStringLiteral("/kept.link")));
    const QStringList moved = take(0).differencesFrom(again);
    ASSERT_EQ(moved.size(), 1) << moved.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(moved[0].startsWith(QStringLiteral("~ ") + root + QStringLiteral("/kept.link")));
}
