#include <QDir>
#include <gtest/gtest.h>

#include "core/map_picture.h"
#include "support/temp_folder.h"

TEST(MapPicture, FailuresNameThePath) {
    TempFolder folder;
    folder.write("garbage.jpg", "not a picture at all");
    QImage wide(32768, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    ASSERT_TRUE(wide.save(folder.file("wide.jpg"), "JPG"));
    struct Case {
        const char *file, *says;
    };
    const Case cases[] = {{"missing.jpg", "was not found"},
                          {"garbage.jpg", "could not be read"},
                          {"wide.jpg", "neither side may exceed 32767 pixels"}};
    for (const auto &c : cases) {
        const auto loaded = map_picture::load(folder.file(c.file));
        EXPECT_TRUE(loaded.image.isNull()) << c.file;
        EXPECT_TRUE(loaded.error.contains(QDir::toNativeSeparators(folder.file(c.file)))) << loaded.error.toStdString();
        EXPECT_TRUE(loaded.error.contains(c.says)) << loaded.error.toStdString();
    }
}

TEST(MapPicture, TheFullSizeMapLoadsDespiteTheReaderLimit) {
    const auto loaded = map_picture::load(QStringLiteral(TARVO_PROGRAM_DIR) + "/map/vosk2.jpg");
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.image.size(), QSize(6300, 7000));
    EXPECT_EQ(loaded.image.format(), QImage::Format_RGB32);
}
