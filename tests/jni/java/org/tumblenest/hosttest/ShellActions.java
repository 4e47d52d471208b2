package org.tumblenest.hosttest;

import org.tumblenest.jnitest.HostRecorder;

/** An action class at another class path, chosen through the tumblenest.host.action property; records what the game calls. */
public final class ShellActions {
  private ShellActions() {}

  public static void showAdMod() { HostRecorder.record(ShellActions.class, "showAdMod", "()V", null); }
  public static void hideAdMod() { HostRecorder.record(ShellActions.class, "hideAdMod", "()V", null); }
  public static void loadInterstitial() { HostRecorder.record(ShellActions.class, "loadInterstitial", "()V", null); }
  public static void showInterstitial() { HostRecorder.record(ShellActions.class, "showInterstitial", "()V", null); }
  public static void showDialogDownload() { HostRecorder.record(ShellActions.class, "showDialogDownload", "()V", null); }
  public static void SaveScreen(String fileName) {
    HostRecorder.record(ShellActions.class, "SaveScreen", "(Ljava/lang/String;)V", fileName);
  }

  /** Registered by the native library when it loads. */
  public static native void alertViewPressAtButton(int alertId, int buttonIndex);
}
