-- The template of the response cache "httpRequests.db". The build turns this file into the template
-- database that the client copies into the caches directory when no cache file is there.
--
-- One row per cache tag (the request URL as built). "stamp" is filled on insert with the time in
-- seconds since 1970 at millisecond resolution and kept by updates; rows are aged by "stamp", with
-- the row id as tie-break between rows of the same millisecond.
CREATE TABLE httpRequests (
    id INTEGER PRIMARY KEY,
    request TEXT NOT NULL,
    response BLOB,
    statusCode INTEGER,
    cacheType INTEGER NOT NULL DEFAULT 0,
    stamp REAL NOT NULL DEFAULT ((julianday('now') - 2440587.5) * 86400.0)
);
CREATE UNIQUE INDEX httpRequestsByRequest ON httpRequests (request);
CREATE INDEX httpRequestsByAge ON httpRequests (stamp, id);
-- The weak rows are deleted by cache type after every login.
CREATE INDEX httpRequestsByCacheType ON httpRequests (cacheType);

CREATE TABLE dbVersion (version INTEGER NOT NULL);
INSERT INTO dbVersion (version) VALUES (1);
