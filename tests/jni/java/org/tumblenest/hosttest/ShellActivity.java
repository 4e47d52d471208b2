package org.tumblenest.hosttest;

import org.tumblenest.jnitest.HostRecorder;

/** An activity class at another class path, chosen through the tumblenest.host.activity property; records what the game calls. */
public final class ShellActivity {
  private ShellActivity() {}

  public static void openWeb() { HostRecorder.record(ShellActivity.class, "openWeb", "()V", null); }
}
