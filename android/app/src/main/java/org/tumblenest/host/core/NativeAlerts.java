package org.tumblenest.host.core;

/** The game's native callback: a button pressed on one of the host's alerts. Any thread may call it. */
public interface NativeAlerts {
  void alertViewPressAtButton(int alertId, int buttonIndex);
}
