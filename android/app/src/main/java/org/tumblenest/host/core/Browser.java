package org.tumblenest.host.core;

/** Opens a web page outside the game. */
public interface Browser {
  /** False when no browser could take the address. */
  boolean open(String url);
}
