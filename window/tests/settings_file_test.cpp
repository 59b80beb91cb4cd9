#include "window/main_settings_file.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>

#include "calculator/core/unit_family.h"
#include "calculator/core/tests/fakes.h"

namespace linecalc {
namespace {

using testing::MessageRecorder;

constexpr std::string_view kWindow = kMainWindowKey;

class SettingsFileTest : public ::testing::Test {
 protected:
  QString Path() const { return directory.filePath(QStringLiteral("zolmer/ZOLMER.INI")); }

  void WriteRaw(const std::string& bytes) const {
    QDir().mkpath(directory.filePath(QStringLiteral("zolmer")));
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  std::string ReadRaw() const {
    QFile file(Path());
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll().toStdString();
  }

  Settings ReadWith(const std::string& bytes) const {
    WriteRaw(bytes);
    return ReadSettingsFile(Path(), kWindow);
  }

  QTemporaryDir directory;
};

Settings SampleSettings() {
  Settings settings = Settings::Defaults();
  settings.placement = WindowPlacement{120, 300, 460, 515, kWindowNormal};
  settings.tabIndex = 3;
  settings.EditText("WidthM") = "letters";
  settings.EditText("Imped") = "75";
  settings.EditText("Cond") = "";
  settings.UnitIndex("WidthSp") = 5;
  settings.UnitIndex("Freq") = 2;
  settings.UnitIndex("Beta") = kNoUnitSelected;
  return settings;
}

TEST_F(SettingsFileTest, MissingFileGivesTheDefaultsOfAFirstStart) {
  const Settings settings = ReadSettingsFile(Path(), kWindow);
  EXPECT_EQ(settings, Settings::Defaults());
  EXPECT_EQ(settings.placement, std::nullopt);
  EXPECT_EQ(settings.tabIndex, 0);
  EXPECT_EQ(settings.EditText("WidthM"), "100");
  EXPECT_EQ(settings.EditText("Cond"), "4.1E7");
  EXPECT_EQ(settings.UnitIndex("Freq"), 3);
  EXPECT_EQ(settings.UnitIndex("Cond"), 3);
  EXPECT_EQ(settings.UnitIndex("Loss"), 0);
}

TEST_F(SettingsFileTest, WritesSectionsAndKeysInFileOrder) {
  Settings settings = Settings::Defaults();
  settings.placement = WindowPlacement{107, 316, 428, 509, kWindowNormal};
  ASSERT_EQ(WriteSettingsFile(Path(), settings, kWindow), std::nullopt);
  EXPECT_EQ(ReadRaw(),
            "[Positions]\nForm1=0 107 316 428 509\n"
            "[TabPos]\nTab=0\n"
            "[EditFields]\n"
            "WidthM=100\nHeightM=100\nThickM=1\n"
            "WidthSp=20\nHeightSp=100\nThickSp=1\n"
            "WidthC=10\nGapC=10\nHeightC=100\nThickC=1.0\n"
            "WidthCg=10\nGapCg=10\nHeightCg=100\nThickCg=1.0\n"
            "GapSl=100\nHeightSl=1000\n"
            "Freq=10\nCond=4.1E7\nLength=1000\nLossTan=0.0005\nEr=12.9\n"
            "ELength=1.0\nBeta=1.0\nLoss=0.0\nImped=50.0\nEff=1.0\n"
            "[UnitFields]\n"
            "WidthM=0\nHeightM=0\nThickM=0\n"
            "WidthSp=0\nHeightSp=0\nThickSp=0\n"
            "WidthC=0\nGapC=0\nHeightC=0\nThickC=0\n"
            "WidthCg=0\nGapCg=0\nHeightCg=0\nThickCg=0\n"
            "GapSl=0\nHeightSl=0\n"
            "Freq=3\nCond=3\nLength=0\nELength=0\nBeta=0\nLoss=0\n");
}

TEST_F(SettingsFileTest, ReadsBackWhatWasSaved) {
  for (const Settings& settings : {SampleSettings(), Settings::Defaults()}) {
    ASSERT_EQ(WriteSettingsFile(Path(), settings, kWindow), std::nullopt);
    EXPECT_EQ(ReadSettingsFile(Path(), kWindow), settings);
  }
  Settings maximised = SampleSettings();
  maximised.placement = WindowPlacement{120, 300, 460, 515, kWindowMaximised};
  ASSERT_EQ(WriteSettingsFile(Path(), maximised, kWindow), std::nullopt);
  EXPECT_EQ(ReadSettingsFile(Path(), kWindow).placement,
            (WindowPlacement{0, 0, 0, 0, kWindowMaximised}));
}

TEST_F(SettingsFileTest, StriplineWidthUnitWrittenAsWidthSpIsReadAsWidthSP) {
  EXPECT_EQ(ReadWith("[unitfields]\nWIDTHSP=4\n").UnitIndex("WidthSp"), 4);
  Settings settings = Settings::Defaults();
  settings.UnitIndex("WidthSP") = 2;
  ASSERT_EQ(WriteSettingsFile(Path(), settings, kWindow), std::nullopt);
  EXPECT_NE(ReadRaw().find("\nWidthSp=2\n"), std::string::npos);
  EXPECT_EQ(ReadSettingsFile(Path(), kWindow).UnitIndex("WidthSp"), 2);
}

TEST_F(SettingsFileTest, UnusableValuesFallBackToTheirKeysDefaults) {
  const Settings settings = ReadWith(
      "[Positions]\nForm1=0 left 300 460 515\n"
      "[TabPos]\nTab=two\n"
      "[EditFields]\nWidthM=\nHeightM=abc\n"
      "[UnitFields]\nFreq=9\nCond=\nLength=1.5\nBeta=-1\nLoss=99999999999\n");
  EXPECT_EQ(settings.placement, std::nullopt);
  EXPECT_EQ(settings.tabIndex, 0);
  // Texts are taken as they stand; the silent reads decide about them later.
  EXPECT_EQ(settings.EditText("WidthM"), "");
  EXPECT_EQ(settings.EditText("HeightM"), "abc");
  // A whole number is kept even when it names no unit: the list shows no
  // selection and the next read shows "Invalid Frequency Unit".
  EXPECT_EQ(settings.UnitIndex("Freq"), 9);
  EXPECT_EQ(settings.UnitIndex("Beta"), kNoUnitSelected);
  EXPECT_EQ(settings.UnitIndex("Cond"), 3);
  EXPECT_EQ(settings.UnitIndex("Length"), 0);
  EXPECT_EQ(settings.UnitIndex("Loss"), 0);
}

TEST_F(SettingsFileTest, GarbageAndOversizedFilesGiveTheDefaults) {
  using namespace std::string_literals;
  EXPECT_EQ(ReadWith("\0\xFF\n[[[\n]]]=\n==\n[EditFields\nTab=1\n"s), Settings::Defaults());
  std::string huge = "[TabPos]\nTab=2\n";
  huge.append(static_cast<std::size_t>(kMaxSettingsFileBytes), ';');
  EXPECT_EQ(ReadWith(huge), Settings::Defaults());
  // A directory where the file should be cannot be read either.
  QDir().mkpath(Path());
  EXPECT_EQ(ReadSettingsFile(Path(), kWindow), Settings::Defaults());
}

TEST_F(SettingsFileTest, SavingKeepsSectionsAndKeysTheProgramDoesNotKnow) {
  WriteRaw(
      "; notes\n[Positions]\nForm2=0 1 2 3 4\n[EditFields]\nWidthM=5\nCustom=x\n"
      "[Elsewhere]\nkey=value\n");
  ASSERT_EQ(WriteSettingsFile(Path(), SampleSettings(), kWindow), std::nullopt);
  const IniDocument written = IniDocument::Parse(ReadRaw());
  EXPECT_EQ(written.Value("Positions", "Form2"), "0 1 2 3 4");
  EXPECT_EQ(written.Value("EditFields", "Custom"), "x");
  EXPECT_EQ(written.Value("Elsewhere", "key"), "value");
  EXPECT_EQ(written.Value("EditFields", "WidthM"), "letters");
  EXPECT_EQ(ReadRaw().rfind("; notes\n", 0), 0u);
}

TEST_F(SettingsFileTest, LineBreaksInAFieldTextCannotBreakTheFile) {
  Settings settings = Settings::Defaults();
  settings.EditText("WidthM") = "12\n[TabPos]\nTab=4\r\n";
  settings.EditText("HeightM") =
      "1\x01"
      "00\t";
  ASSERT_EQ(WriteSettingsFile(Path(), settings, kWindow), std::nullopt);
  const Settings reread = ReadSettingsFile(Path(), kWindow);
  EXPECT_EQ(reread.EditText("WidthM"), "12[TabPos]Tab=4");
  EXPECT_EQ(reread.EditText("HeightM"), "100");
  EXPECT_EQ(reread.tabIndex, 0);
}

TEST_F(SettingsFileTest, FailedSaveNamesPathAndReasonAndKeepsTheOldFile) {
  // A file where the settings directory should be.
  QFile blocker(directory.filePath(QStringLiteral("zolmer")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const std::optional<std::string> error = WriteSettingsFile(Path(), SampleSettings(), kWindow);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find(Path().toStdString()), std::string::npos) << *error;
  EXPECT_GT(error->size(), Path().size() + 30) << "no reason given: " << *error;
}

// Makes every write beyond `bytes` fail as on a full disk, for one scope.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(SettingsFileTest, InterruptedSaveLeavesTheOldFileIntact) {
  ASSERT_EQ(WriteSettingsFile(Path(), Settings::Defaults(), kWindow), std::nullopt);
  const std::string old = ReadRaw();

  Settings larger = Settings::Defaults();
  larger.EditText("WidthM") = std::string(200000, '7');
  std::optional<std::string> error;
  {
    const FileSizeLimit diskFull(rlim_t{64} * 1024);
    error = WriteSettingsFile(Path(), larger, kWindow);
  }
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find(Path().toStdString()), std::string::npos) << *error;
  EXPECT_NE(error->find(std::strerror(EFBIG)), std::string::npos) << *error;
  EXPECT_EQ(ReadRaw(), old);
  // No temporary file is left behind.
  EXPECT_EQ(QDir(directory.filePath(QStringLiteral("zolmer"))).entryList(QDir::Files),
            QStringList{QStringLiteral("ZOLMER.INI")});
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<QByteArray>& value)
      : name_(name), previous_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
    if (value) {
      qputenv(name, *value);
    } else {
      qunsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (wasSet_) {
      qputenv(name_, previous_);
    } else {
      qunsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  QByteArray previous_;
  bool wasSet_;
};

TEST_F(SettingsFileTest, FileLivesInTheUsersConfigurationDirectory) {
  const QByteArray home = directory.filePath(QStringLiteral("home")).toUtf8();
  const ScopedEnvironment homeVariable("HOME", home);
  {
    const ScopedEnvironment config("XDG_CONFIG_HOME", QByteArray("/somewhere/config"));
    EXPECT_EQ(SettingsFilePath(), QStringLiteral("/somewhere/config/zolmer/ZOLMER.INI"));
  }
  const QString fallback = QString::fromUtf8(home) + QStringLiteral("/.config/zolmer/ZOLMER.INI");
  for (const std::optional<QByteArray>& unusable :
       {std::optional<QByteArray>{}, std::optional<QByteArray>{""},
        std::optional<QByteArray>{"relative/config"}}) {
    const ScopedEnvironment config("XDG_CONFIG_HOME", unusable);
    EXPECT_EQ(SettingsFilePath(), fallback);
  }
}

TEST_F(SettingsFileTest, SaveCreatesTheDirectoryAndLoadReadsItBack) {
  const ScopedEnvironment config("XDG_CONFIG_HOME", directory.path().toUtf8());
  MessageRecorder messages;
  EXPECT_EQ(LoadSettings(kWindow), Settings::Defaults());
  ASSERT_TRUE(SaveSettings(SampleSettings(), kWindow, messages));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(LoadSettings(kWindow), SampleSettings());
  // Deleting the file restores the defaults on the next start.
  ASSERT_TRUE(QFile::remove(Path()));
  EXPECT_EQ(LoadSettings(kWindow), Settings::Defaults());
}

TEST_F(SettingsFileTest, FailedSaveIsShownToTheUser) {
  const ScopedEnvironment config("XDG_CONFIG_HOME", directory.path().toUtf8());
  QDir().mkpath(Path());  // a directory where the file should be
  MessageRecorder messages;
  EXPECT_FALSE(SaveSettings(SampleSettings(), kWindow, messages));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].button, MessageButton::Ok);
  EXPECT_NE(messages.shown[0].text.find(Path().toStdString()), std::string::npos);
}

}  // namespace
}  // namespace linecalc
