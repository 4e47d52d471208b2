package org.tumblenest.host.core;

import java.io.File;
import java.io.IOException;

/** The device's picture gallery. Called on the host's worker thread, never on the game's. */
public interface Gallery {
  /** Adds a copy of the PNG file under its own name; throws when the copy is not in the gallery. */
  void add(File picture) throws IOException;
}
