#pragma once

class GameMonitor;
class Scene;

// The options screen of the game scene, on a canvas of its own above every other screen (it
// pauses them all): the master, music and effects volume sliders, the vibration and display
// switches, the save's export and import buttons with their message line, and a close button; and
// the OPTIONS button of the in-play overlay that opens it through the controller, drawn below the
// other screens so that none of them can be left through it.
class OptionsScreenBuilder {
 public:
  // Object names found by tests and the bot.
  static constexpr const char* kScreen = "OptionMenu";
  static constexpr const char* kOpenButton = "OptionsButton";
  static constexpr const char* kVolume = "Volume";
  static constexpr const char* kMusic = "Music";
  static constexpr const char* kEffects = "Effects";
  static constexpr const char* kVibration = "Vibration";
  static constexpr const char* kLargeText = "LargeText";
  static constexpr const char* kFastForward = "FastForward";
  static constexpr const char* kAutoSpeedUp = "AutoSpeedUp";
  static constexpr const char* kExport = "ExportSave";
  static constexpr const char* kImport = "ImportSave";
  static constexpr const char* kExportReplay = "ExportReplay";
  static constexpr const char* kExchangeMessage = "ExchangeMessage";
  static constexpr const char* kClose = "Close";
  static constexpr int kButtonOrder = 5;
  static constexpr int kScreenOrder = 30;

  static void build(Scene& scene, GameMonitor& gm);
};
