package org.tumblenest.host.core;

/** Tells the person whether the photo reached the gallery; the game itself shows nothing either way. */
public interface PhotoNotice {
  void show(boolean saved);
}
