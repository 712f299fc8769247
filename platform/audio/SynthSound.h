#pragma once

// The sounds the synthesiser can build; AudioClip::load falls back to them by name.
enum class SynthSound {
  Blip,       // "blip": short high beep (buttons, ticks)
  Hit,        // "hit": a ball knocking a block
  Explosion,  // "explosion": a block bursting
  Laser,      // "laser": a falling zap
  Coin,       // "coin": two rising notes
  LevelUp,    // "levelup": a rising major arpeggio
  Win,        // "win": a short fanfare
  GameOver,   // "gameover": a falling minor line
  Wave,       // "wave": a swelling noise whoosh
  Tick,       // "tick": a dry click (the wheel)
  Pop,        // "pop": a soft rising chirp, short enough to repeat quickly (blocks, pick-ups)
  Music,      // "music": a soft background tune that loops seamlessly
  Bounce,     // "bounce": a ball bouncing off the pad
  Spark,      // "spark": a bullet striking a block
  Purchase,   // "purchase": a bought upgrade
  Theme,      // "theme": the menu's tune, looping
  Calm,       // "calm": the result screens' slow tune, looping
};
