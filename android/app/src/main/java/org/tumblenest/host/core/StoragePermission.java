package org.tumblenest.host.core;

import java.util.function.Consumer;

/** The permission a gallery write needs on systems that still ask for one. */
public interface StoragePermission {
  boolean granted();

  /** Asks the person; {@code answer} gets whether it was granted, on any thread, exactly once. */
  void request(Consumer<Boolean> answer);

  /** For systems where writing to the gallery needs no permission. */
  StoragePermission NOT_NEEDED =
      new StoragePermission() {
        @Override
        public boolean granted() {
          return true;
        }

        @Override
        public void request(Consumer<Boolean> answer) {
          answer.accept(true);
        }
      };
}
