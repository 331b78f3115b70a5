-- Calls find their sessions in memory (`SessionTable`), so the store no longer looks one up by its cookie; what looks
-- sessions up by their user walked the whole table: a sign-in that ends the user's least used beyond the most that he
-- keeps, a password changed, an address taken over, the cloud's grant page.
DROP INDEX sessions_by_cookie;
CREATE INDEX sessions_by_user ON sessions (user_id, last_used);
