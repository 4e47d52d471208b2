package org.tumblenest.host.core;

/** One line of the host's log. */
public interface HostLog {
  void line(String text);
}
