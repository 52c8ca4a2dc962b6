// The game library: everything that is liftshot rather than engine.
