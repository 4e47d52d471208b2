package org.tumblenest.devicetest;

/** What SDL's activity does for the device's entry, done from the test: natives of the device test kit. */
final class DeviceKit {
  private DeviceKit() {}

  /** Runs SDL_main with these arguments on the calling thread until the game ends; its exit status. */
  static native int runMain(String[] arguments);

  static final int DOWN = 0;
  static final int MOVED = 1;
  static final int UP = 2;

  /** A finger event at (x, y), each a share of the window's width and height from its top left. */
  static native boolean pushFinger(int phase, float x, float y);

  /** The back button pressed and released. */
  static native boolean pushBackButton();

  static final int WILL_ENTER_BACKGROUND = 0;
  static final int DID_ENTER_BACKGROUND = 1;
  static final int WILL_ENTER_FOREGROUND = 2;
  static final int DID_ENTER_FOREGROUND = 3;
  static final int LOW_MEMORY = 4;
  static final int TERMINATING = 5;

  /** One of the app's life-cycle events. */
  static native boolean pushAppEvent(int which);
}
